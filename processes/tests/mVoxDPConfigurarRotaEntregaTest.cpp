// The order of a route's stops on the sample office: route 1 "São Paulo e
// Campinas" stops at 2/1 (1) and 2/2 (2); the tests add route 2 "Interior",
// whose stops were numbered 2, 5 and 9 by the stop register (deleting leaves
// gaps).
#include <QKeyCombination>
#include <QSize>
#include <memory>

#include "mVoxDPConfigurarRotaEntrega_U.h"
#include "mVoxPkTeste_U.h"
#include "nActionList_U.h"
#include "nAction_U.h"
#include "nDBGrid_U.h"
#include "nDialogosTeste_U.h"
#include "nFrmConGrid_U.h"
#include "nFrmDlg_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoesProcesso_U.h"
#include "nMemo_U.h"
#include "nModalTeste_U.h"
#include "nModulos_U.h"
#include "nParamsSalvosTeste_U.h"
#include "nToolButton_U.h"
#include "npqParamItem_U.h"

namespace {

// The confirmation the save shows before it replaces a route's stops. The tests answer it with the
// text "Sim" through FDialogos; any other answer leaves the table as it was.
const QString kPergunta = QStringLiteral("Deseja realmente apagar a configuração da rota antiga e criar esta nova?");
// The message that follows a save that wrote. Tests that expect it queue Responder(0) for it;
// tests that stop at the question or at a refused stop queue nothing.
const QString kSucesso = QStringLiteral("Configuração de rota gravada com sucesso!");

// Fixture shared by every test here. Route 2 gets three stops with gaps in SEQROTA (2, 5, 9), a
// null observation on the second and a CR LF break in the third, so numbering, cutting and null
// handling all show on one route.
class ConfigurarRotaTeste : public TmVoxCadastroTeste {
 protected:
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    // Route 2 must exist in PROTOCOLOROTA before its stops are inserted below.
    ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLOROTA (CODIGOROTA, DESCRROTA) values (2, 'Interior')"));
    Parada(2, 2, 1, 1, QStringLiteral("Matriz"));
    // A default QVariant binds as NULL, so this stop has no observation. Gravadas shows it as
    // "<nulo>" until a save, and the save test expects it written back as an empty text.
    Parada(2, 5, 2, 1, QVariant());
    Parada(2, 9, 2, 2, QStringLiteral("Campinas:\r\nportaria"));
    // CriarDM builds the process by class name. The dynamic_cast gives nullptr if that name yields
    // another type, and the assertion then ends SetUp with a fatal failure.
    FProcesso = dynamic_cast<TmVoxDPConfigurarRotaEntrega *>(CriarDM(QStringLiteral("TmVoxDPConfigurarRotaEntrega")));
    ASSERT_NE(FProcesso, nullptr);
  }
  // Inserts one stop straight into the table; the values bind to :r, :s, :e, :f and :o in that
  // order.
  static void Parada(int rota, int seq, int empresa, int estab, const QVariant &obs) {
    ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLOROTAENTREGA (CODIGOROTA, SEQROTA, CODIGOEMPRESA, "
                                     "CODIGOESTAB, OBSERVACAO) values (:r, :s, :e, :f, :o)"),
                      {rota, seq, empresa, estab, obs});
  }
  // Sets the route parameter as text and runs the process, which loads that route into the grid. A
  // text that is no number loads route 0, which gives an empty grid.
  void Carregar(const QString &rota) {
    FProcesso->npqPowerParam().Param(QStringLiteral("pCodigoRota"))->SetAsString(rota);
    FProcesso->Executar();
  }
  // The process's own dataset, the one the grid edits; every helper below reads or moves this
  // cursor.
  TnClientDataSet &Grade() { return FProcesso->nClientDataSet(); }
  TnField *Campo(const char *nome) { return Grade().FieldByName(QString::fromLatin1(nome)); }
  // The rows as the grid shows them, "Seq|company|establishment".
  QStringList Linhas() {
    // A cloned cursor walks the rows without moving the grid's current record, so tests can check
    // RecNo right after calling Linhas.
    TnClientDataSet cursor;
    cursor.CloneCursor(&Grade(), false);
    QStringList linhas;
    for (cursor.First(); !cursor.Eof(); cursor.Next())
      linhas << QStringLiteral("%1|%2/%3")
                    .arg(cursor.FieldByName(QStringLiteral("Seq"))->AsString(),
                         cursor.FieldByName(QStringLiteral("CodigoEmpresa"))->AsString(),
                         cursor.FieldByName(QStringLiteral("CodigoEstab"))->AsString());
    return linhas;
  }
  // The stored stops of a route, "SEQROTA|company/establishment|observation".
  QStringList Gravadas(int rota) {
    // Reads the table itself, not the grid, so it shows what the save wrote or what a refused or
    // undone save left.
    std::unique_ptr<TnClientDataSet> dados = ExecutarSQL(
        QStringLiteral("select SEQROTA, CODIGOEMPRESA, CODIGOESTAB, OBSERVACAO from PROTOCOLOROTAENTREGA where "
                       "CODIGOROTA = :r order by SEQROTA"),
        {rota});
    QStringList linhas;
    for (dados->First(); !dados->Eof(); dados->Next()) {
      const TnField *obs = dados->FieldByName(QStringLiteral("OBSERVACAO"));
      linhas << QStringLiteral("%1|%2/%3|%4")
                    .arg(dados->FieldByName(QStringLiteral("SEQROTA"))->AsString(),
                         dados->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsString(),
                         dados->FieldByName(QStringLiteral("CODIGOESTAB"))->AsString(),
                         obs->IsNull() ? QStringLiteral("<nulo>") : obs->AsString());
    }
    return linhas;
  }
  // Record numbers start at 1, in the order the grid shows.
  void IrPara(int linha) { Grade().SetRecNo(linha); }
  // A new row at the end, posted; the error it raised, empty when none.
  QString NovaLinha(const QVariant &empresa, const QVariant &estab) {
    // Append puts the row at the end of the grid; its Seq is given by the process, not set here.
    Grade().Append();
    Campo("CodigoEmpresa")->SetValue(empresa);
    Campo("CodigoEstab")->SetValue(estab);
    // Only Post is wrapped, so the message returned is the one the row's check raises. The tests
    // show such a row staying in the grid, with the dataset back in Browse.
    return ErroDe([&] { Grade().Post(); });
  }
  // actGravarExecute asks kPergunta first, so a test must queue its answer before calling this.
  // The return is the error text, empty when the save raised nothing.
  QString Gravar() {
    return ErroDe([&] { FProcesso->actGravarExecute(nullptr); });
  }

  TnParamsSalvosTeste FParams;
  // Scripted answers for the dialogs the process opens; Textos lists, in order, the texts it was
  // shown.
  TnDialogosTeste FDialogos;
  TmVoxDPConfigurarRotaEntrega *FProcesso = nullptr;
};

// --- the menu entry, the panel and the screen

TEST_F(ConfigurarRotaTeste, OfferedUnderClientRegistersOnlyWithTheProtocolModule) {
  // A fresh action list per module set: the entry must appear once for the protocol module and not
  // at all for nModuloRTul.
  TnActionList lista;
  nGerarActions(lista, nullptr, TnModulos{nModuloMVox});
  const QList<TnAction *> actions = lista.FindAll(QStringLiteral("actTmVoxDPConfigurarRotaEntrega"));
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]->Category(), QStringLiteral("01 Cadastros\\01 Clientes"));
  EXPECT_EQ(actions[0]->Caption(), QStringLiteral("Configuração da Rota de Entrega"));
  EXPECT_EQ(actions[0]->Index(), 4);
  EXPECT_TRUE(actions[0]->CriarHTTP());
  EXPECT_FALSE(actions[0]->Separador());
  EXPECT_TRUE(actions[0]->CriarMenu());
  TnActionList outra;
  nGerarActions(outra, nullptr, TnModulos{nModuloRTul});
  EXPECT_TRUE(outra.FindAll(QStringLiteral("actTmVoxDPConfigurarRotaEntrega")).isEmpty());
}

TEST_F(ConfigurarRotaTeste, TheScreenShowsTheRouteAboveItsGridWithTheToolsOfTheList) {
  EXPECT_TRUE(FProcesso->InheritsFrom(QStringLiteral("TnDMPowerParamTab")));
  TnpqParamItem *rota = FProcesso->npqPowerParam().Param(QStringLiteral("pCodigoRota"));
  EXPECT_EQ(rota->Caption(), QStringLiteral("Rota Entrega"));
  EXPECT_TRUE(rota->Obrigatorio());
  EXPECT_EQ(rota->LookupClassName(), QStringLiteral("TmVoxDCProtocoloRota"));

  // CriarForm builds the screen: the parameter page comes first and the grid sits on page 1, the
  // second page.
  TnFrmPowerParam *form = FProcesso->CriarForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->PaginaParametros()->Caption(), QStringLiteral("Configuração da Rota de Entrega"));
  ASSERT_EQ(form->ParametrosExibidos().size(), 1);
  ASSERT_EQ(form->PageCount(), 2);
  EXPECT_EQ(form->Pagina(1)->Caption(), QStringLiteral("Configurar Rota"));
  TnDBGridEh *grid = form->DBGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->parent(), form->Pagina(1));
  QStringList colunas;
  for (const TnColunaGrid &coluna : grid->Columns()) colunas << coluna.Title;
  // Column titles in order. The cell helpers in TelaRotaTeste count columns from 0 in this order,
  // so column 1 is the company code.
  EXPECT_EQ(colunas, (QStringList{"Sequência", "Empresa", "Nome Empresa", "Filial", "Nome Filial", "Obs"}));
  EXPECT_TRUE(grid->Coluna(QStringLiteral("CodigoEmpresa"))->BotaoEdicao);
  EXPECT_TRUE(Campo("NomeEmpresa")->ReadOnly());
  EXPECT_TRUE(Campo("NomeEstab")->ReadOnly());
  EXPECT_FALSE(Campo("CodigoEstab")->ReadOnly());
  EXPECT_FALSE(grid->ReadOnly());
  EXPECT_FALSE(grid->ConfirmaExclusao());
  EXPECT_FALSE(grid->Ordenar());

  // One expected tool button: its caption, which is also its hint, its image index, its shortcut
  // text and its separator flag.
  struct Botao {
    const char *Caption;
    int Imagem;
    const char *Atalho;
    bool Separador;
  };
  const Botao esperados[] = {{"Deletar sequência", 6, "Shift+Del", true},
                             {"Mover para cima", 153, "Ctrl+Up", true},
                             {"Mover para baixo", 154, "Ctrl+Down", false},
                             {"Reordenar Sequência", 63, "Ctrl+R", true},
                             {"Adicionar Observações", 115, "Ctrl+M", true}};
  for (const Botao &b : esperados) {
    // Names the failing button in the test output, since the loop checks five of them.
    SCOPED_TRACE(b.Caption);
    TnToolButton *botao = form->ToolButton(QString::fromUtf8(b.Caption));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->Hint(), QString::fromUtf8(b.Caption));
    EXPECT_EQ(botao->ImageIndex(), b.Imagem);
    EXPECT_EQ(botao->ShortCutStr(), QString::fromLatin1(b.Atalho));
    EXPECT_EQ(botao->Separador(), b.Separador);
  }
  QStringList itens;
  // The grid's popup menu is checked apart from the tool bar: copy and paste are only in the
  // popup, while renumbering is in both.
  for (const TnActionForm *item : grid->ItensPopup())
    itens << QStringLiteral("%1 %2 %3").arg(item->Caption()).arg(item->ImageIndex()).arg(item->ShortCutStr());
  EXPECT_EQ(itens, (QStringList{"Copiar sequência 53 Ctrl+C", "Colar sequência 223 Ctrl+V",
                                "Reordenar Sequência 63 Ctrl+R"}));
}

// --- loading and saving

TEST_F(ConfigurarRotaTeste, TheRouteLoadsInStopOrderWithItsNamesAndNothingPending) {
  // Route 2's stops come back with their stored numbers 2, 5 and 9, not renumbered, and the load
  // counts as no change.
  Carregar(QStringLiteral("2"));
  EXPECT_EQ(FProcesso->RotaEntrega(), 2);
  EXPECT_EQ(Linhas(), (QStringList{"2|1/1", "5|2/1", "9|2/2"}));
  EXPECT_EQ(Grade().RecNo(), 1);
  EXPECT_FALSE(FProcesso->TemAlteracao());
  IrPara(2);
  EXPECT_EQ(Campo("NomeEmpresa")->AsString(), QStringLiteral("Padaria Pão Quente Ltda"));
  EXPECT_EQ(Campo("NomeEstab")->AsString(), QStringLiteral("Pão Quente Augusta"));
  EXPECT_TRUE(Campo("Obs")->IsNull());

  // Another run replaces the rows; a code that is no number is route 0.
  Carregar(QStringLiteral("1"));
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1", "2|2/2"}));
  Carregar(QStringLiteral("x"));
  EXPECT_EQ(FProcesso->RotaEntrega(), 0);
  EXPECT_TRUE(Grade().IsEmpty());
}

TEST_F(ConfigurarRotaTeste, SavedStopsAreNumberedByTheirPlaceAndOtherRoutesStayAsTheyWere) {
  Carregar(QStringLiteral("2"));
  // "Sim" answers kPergunta, and Responder(0) answers the success message that follows it.
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(FDialogos->Textos(), (QStringList{kPergunta, kSucesso}));
  // The gaps are closed by place, so 2, 5 and 9 become 1, 2 and 3. The null observation of the
  // second stop comes back as an empty text rather than NULL.
  EXPECT_EQ(Gravadas(2), (QStringList{"1|1/1|Matriz", "2|2/1|", "3|2/2|Campinas:\r\nportaria"}));
  // The save deletes and writes route 2 only; route 1 keeps its two stops.
  EXPECT_EQ(Gravadas(1).size(), 2);
  EXPECT_FALSE(FProcesso->TemAlteracao());
  // After the save the grid's controls are enabled again.
  EXPECT_FALSE(Grade().ControlsDisabled());
}

TEST_F(ConfigurarRotaTeste, AnswerOtherThanSimWritesNothing) {
  Carregar(QStringLiteral("2"));
  IrPara(1);
  // A deleted row makes the grid pending. With "Não" the three stored stops stay and the change
  // stays pending.
  Grade().Delete();
  FDialogos->ResponderTexto(QStringLiteral("Não"));
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(Gravadas(2).size(), 3);
  EXPECT_TRUE(FProcesso->TemAlteracao());
}

TEST_F(ConfigurarRotaTeste, SavingAnEmptyListDeletesOnlyThatRoutesStops) {
  Carregar(QStringLiteral("2"));
  while (!Grade().IsEmpty()) Grade().Delete();
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  EXPECT_TRUE(Gravadas(2).isEmpty());
  EXPECT_EQ(Gravadas(1).size(), 2);
}

TEST_F(ConfigurarRotaTeste, AStopWithoutAKnownCompanyOrEstablishmentIsRefusedBeforeAnythingIsWritten) {
  Carregar(QStringLiteral("2"));
  // Company 99 posts without complaint; only the save finds that no such company exists.
  EXPECT_EQ(NovaLinha(99, 1), QString());
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  // The save's own check, worded unlike the messages raised at post time, stops the save before
  // any row is written.
  EXPECT_EQ(Gravar(), QStringLiteral("O Codigo da Empresa não pode ser nulo!"));
  EXPECT_EQ(Grade().RecNo(), 4);  // on the stop at fault
  EXPECT_FALSE(Grade().ControlsDisabled());

  // With a known company and an unknown establishment 7, the save stops at the next check. The
  // grid still holds all four rows and nothing stored has changed.
  Grade().Edit();
  Campo("CodigoEmpresa")->SetAsInteger(1);
  Campo("CodigoEstab")->SetAsInteger(7);
  Grade().Post();
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  EXPECT_EQ(Gravar(), QStringLiteral("O Codigo do Estab não pode ser nulo!"));
  EXPECT_EQ(Gravadas(2).size(), 3);
  EXPECT_EQ(Grade().RecordCount(), 4);
  EXPECT_TRUE(FProcesso->TemAlteracao());
}

// The names the grid showed are read again: an establishment closed down and
// removed by another user since the list was loaded no longer passes.
TEST_F(ConfigurarRotaTeste, TheCheckReadsTheEstablishmentsAsStoredNow) {
  Carregar(QStringLiteral("2"));
  // The name lookup succeeds when the row is posted; the establishment is then deleted without the
  // grid seeing it.
  EXPECT_EQ(NovaLinha(3, 1), QString());
  EXPECT_EQ(Campo("NomeEstab")->AsString(), QStringLiteral("Fio de Ouro"));
  ExecutarSQLDireto(QStringLiteral("delete from ESTAB where CODIGOEMPRESA = 3 and CODIGOESTAB = 1"));
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  EXPECT_EQ(Gravar(), QStringLiteral("O Codigo do Estab não pode ser nulo!"));
  EXPECT_EQ(Gravadas(2).size(), 3);
}

// The stops are written under a rule of the test's own that refuses one
// establishment twice on a route: the delete and the first inserts are undone.
TEST_F(ConfigurarRotaTeste, ADatabaseErrorMidWayKeepsTheFormerStopsAndSaysTheOperationWasCancelled) {
  // Route 2 holds 1/1 once. Pasting 1/1 over its third stop makes the second insert of 1/1 break
  // this index after the delete and the first inserts have run.
  ExecutarSQLDireto(QStringLiteral(
      "create unique index IX_TESTE_PARADA on PROTOCOLOROTAENTREGA (CODIGOROTA, CODIGOEMPRESA, CODIGOESTAB)"));
  Carregar(QStringLiteral("2"));
  IrPara(1);
  FProcesso->CopiarDados();
  IrPara(3);
  FProcesso->ColarDados();
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  const QString erro = Gravar();
  // The message starts with the cancel prefix and, as the next check shows, carries more text
  // after it.
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Operação cancelada! Não foi possível efetuar a operação!\r\n"))) << erro.toStdString();
  EXPECT_GT(erro.size(), nPrefixoOperacaoCancelada().size());
  // The rows after the failure are the ones from SetUp, gaps and null observation included, so the
  // delete and the inserts were rolled back.
  EXPECT_EQ(Gravadas(2), (QStringList{"2|1/1|Matriz", "5|2/1|<nulo>", "9|2/2|Campinas:\r\nportaria"}));
  // The failure closed the transaction instead of leaving it open.
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_FALSE(Grade().ControlsDisabled());
  // The grid keeps its edits, so the user can correct them and save again.
  EXPECT_TRUE(FProcesso->TemAlteracao());
}

TEST_F(ConfigurarRotaTeste, CancelarDropsTheChangesAndReloadsTheRoute) {
  Carregar(QStringLiteral("2"));
  IrPara(2);
  Grade().Delete();
  EXPECT_EQ(NovaLinha(1, 1), QString());
  Grade().Edit();
  Campo("CodigoEstab")->SetAsInteger(2);
  // Drops a deleted row, an appended row and an edit not yet posted, then loads route 2 again from
  // the table.
  FProcesso->actCancelarExecute(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"2|1/1", "5|2/1", "9|2/2"}));
  EXPECT_FALSE(FProcesso->TemAlteracao());
}

// --- new rows

TEST_F(ConfigurarRotaTeste, ANewRowFollowsTheLastPostedOneAndMayRepeatItsNumberUntilTheSave) {
  Carregar(QStringLiteral("1"));
  // Route 1 ends at 2, so the new row gets 3.
  EXPECT_EQ(NovaLinha(1, 1), QString());
  EXPECT_EQ(Linhas().last(), QStringLiteral("3|1/1"));
  EXPECT_TRUE(FProcesso->TemAlteracao());

  IrPara(1);
  Grade().Edit();
  // The first row's Seq was 1 already, but posting it makes it the last posted row. The next new
  // row is therefore numbered 2 and sorts next to the existing 2.
  Campo("Seq")->SetAsInteger(1);
  Grade().Post();
  EXPECT_EQ(NovaLinha(2, 3), QString());
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1", "2|2/2", "2|2/3", "3|1/1"}));

  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  FDialogos->Responder(0);
  // Four rows numbered by place, 1 to 4. The observations of route 1's first two stops come from
  // the sample data and survive the save.
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(Gravadas(1), (QStringList{"1|2/1|Entregar na recepção, aos cuidados da Sra. Luíza.",
                                      "2|2/2|Entregar no escritório do contador da filial, das 9h às 17h.",
                                      "3|2/3|", "4|1/1|"}));
}

TEST_F(ConfigurarRotaTeste, TheFirstRowOfAnEmptyListIsNumberOne) {
  Carregar(QStringLiteral("3"));
  // Route 3 has no stops in the sample data, which this assertion checks.
  ASSERT_TRUE(Grade().IsEmpty());
  EXPECT_EQ(NovaLinha(2, 1), QString());
  EXPECT_EQ(Linhas(), QStringList{"1|2/1"});
}

TEST_F(ConfigurarRotaTeste, ARowPostedWithoutCompanyOrEstablishmentIsToldButStaysInTheList) {
  Carregar(QStringLiteral("2"));
  // Each missing code is reported at post, yet both rows remain: the three stops plus two make
  // five.
  EXPECT_EQ(NovaLinha(QVariant(), 1), QStringLiteral("O código da empresa não pode ser nulo!"));
  EXPECT_EQ(NovaLinha(2, QVariant()), QStringLiteral("O código da filial não pode ser nulo!"));
  EXPECT_EQ(Grade().RecordCount(), 5);
  EXPECT_EQ(Grade().State(), TnDataSetState::Browse);
}

// --- moves, deletes and renumbering

TEST_F(ConfigurarRotaTeste, MovingAConsecutiveRowSwapsItsPlaceAndNumberAndFollowsIt) {
  Carregar(QStringLiteral("2"));
  // Closes the gaps first so the rows are numbered 1, 2, 3; a move then swaps both place and
  // number.
  FProcesso->ReconstruirSequencia();
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1", "2|2/1", "3|2/2"}));
  IrPara(2);
  FProcesso->actMoverParaCima(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1", "2|1/1", "3|2/2"}));
  // The cursor goes with the moved stop to row 1.
  EXPECT_EQ(Grade().RecNo(), 1);
  EXPECT_EQ(Campo("CodigoEmpresa")->AsInteger(), 2);

  IrPara(2);
  // Row 2 now holds 1/1. Moving it down puts it third, and the cursor follows it to row 3.
  FProcesso->actMoverParaBaixo(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1", "2|2/2", "3|1/1"}));
  EXPECT_EQ(Grade().RecNo(), 3);
  EXPECT_EQ(Campo("CodigoEmpresa")->AsInteger(), 1);
  EXPECT_FALSE(Grade().ControlsDisabled());
}

TEST_F(ConfigurarRotaTeste, TheFirstRowUpTheLastRowDownAndASingleRowStay) {
  Carregar(QStringLiteral("1"));
  IrPara(1);
  // Neither move has a neighbour to swap with, so nothing changes and nothing becomes pending.
  FProcesso->actMoverParaCima(nullptr);
  IrPara(2);
  FProcesso->actMoverParaBaixo(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1", "2|2/2"}));
  EXPECT_FALSE(FProcesso->TemAlteracao());

  // With one row left, both moves change nothing.
  Grade().Delete();
  FProcesso->actMoverParaCima(nullptr);
  FProcesso->actMoverParaBaixo(nullptr);
  EXPECT_EQ(Linhas(), QStringList{"1|2/1"});
}

// Right after a load (and after a save) the cursor is on the first stop as
// First left it: moving it down must swap it with the second, not leave the
// list as it was with the cursor one row on. The last stop, reached with
// Last, goes up the same way; the save stores the order shown.
TEST_F(ConfigurarRotaTeste, TheFirstStopGoesDownAndTheLastUpRightAfterLoadingAndTheSaveKeepsIt) {
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLOROTA (CODIGOROTA, DESCRROTA) values (3, 'Litoral')"));
  Parada(3, 1, 1, 1, QStringLiteral("A"));
  Parada(3, 2, 2, 1, QStringLiteral("B"));
  Parada(3, 3, 2, 2, QStringLiteral("C"));
  Carregar(QStringLiteral("3"));
  ASSERT_EQ(Grade().RecNo(), 1);
  FProcesso->actMoverParaBaixo(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1", "2|1/1", "3|2/2"}));
  EXPECT_EQ(Grade().RecNo(), 2);
  // Obs "A" shows that the cursor moved with stop 1/1 and did not stay on the first row.
  EXPECT_EQ(Campo("Obs")->AsString(), QStringLiteral("A"));

  Grade().Last();
  FProcesso->actMoverParaCima(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1", "2|2/2", "3|1/1"}));
  EXPECT_EQ(Grade().RecNo(), 2);
  EXPECT_EQ(Campo("Obs")->AsString(), QStringLiteral("C"));

  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  // The stored numbers follow the order shown after the two moves.
  EXPECT_EQ(Gravadas(3), (QStringList{"1|2/1|B", "2|2/2|C", "3|1/1|A"}));

  // After the save the first row is current again, as after a load.
  ASSERT_EQ(Grade().RecNo(), 1);
  FProcesso->actMoverParaBaixo(nullptr);
  // This move is only in the grid; the reload below discards it.
  EXPECT_EQ(Linhas(), (QStringList{"1|2/2", "2|2/1", "3|1/1"}));
  Carregar(QStringLiteral("3"));
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1", "2|2/2", "3|1/1"}));
  FProcesso->actMoverParaBaixo(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|2/2", "2|2/1", "3|1/1"}));
  EXPECT_EQ(Grade().RecNo(), 2);
}

// Kept as the screen always did: across a gap both rows change numbers and
// neither changes place; the cursor ends on the neighbour.
TEST_F(ConfigurarRotaTeste, AcrossAGapAMoveOnlyRenumbersTheTwoRows) {
  Carregar(QStringLiteral("2"));
  IrPara(2);
  // From 2 and 5, the neighbour's 2 becomes 3 and the moved row's 5 becomes 4. Their order stays,
  // and the cursor lands on row 1.
  FProcesso->actMoverParaCima(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"3|1/1", "4|2/1", "9|2/2"}));
  EXPECT_EQ(Grade().RecNo(), 1);
}

TEST_F(ConfigurarRotaTeste, DeletingAStopRenumbersTheRest) {
  Carregar(QStringLiteral("2"));
  IrPara(2);
  // The middle stop goes, and 2 and 9 become 1 and 2. The cursor stays on row 2, which is now the
  // former stop 9.
  FProcesso->actDeletarSequencia(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1", "2|2/2"}));
  EXPECT_EQ(Grade().RecNo(), 2);
  EXPECT_TRUE(FProcesso->TemAlteracao());
  // The last one: the cursor goes back to the first row.
  FProcesso->actDeletarSequencia(nullptr);
  EXPECT_EQ(Linhas(), QStringList{"1|1/1"});
  EXPECT_EQ(Grade().RecNo(), 1);
}

// Walking the list while numbering would let a row whose new number equals a
// later one's jump past it.
TEST_F(ConfigurarRotaTeste, RenumberingKeepsTheOrderShownAlsoWithRepeatedNumbers) {
  Carregar(QStringLiteral("2"));
  FProcesso->ReconstruirSequencia();
  IrPara(1);
  Grade().Edit();
  Campo("Seq")->SetAsInteger(1);
  Grade().Post();
  EXPECT_EQ(NovaLinha(1, 1), QString());  // number 2, after the old 2
  ASSERT_EQ(Linhas(), (QStringList{"1|1/1", "2|2/1", "2|1/1", "3|2/2"}));
  IrPara(3);
  // Renumbering from row 3 must give the rows 1 to 4 in the order shown and leave the cursor on
  // row 3.
  FProcesso->ReconstruirSequencia();
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1", "2|2/1", "3|1/1", "4|2/2"}));
  EXPECT_EQ(Grade().RecNo(), 3);
}

// A row without company raises once it is posted; the loops that post
// rows leave the grid enabled and the cursor where the user had it.
TEST_F(ConfigurarRotaTeste, ARowThatRaisesMidLoopLeavesTheGridEnabledAndTheCursorInPlace) {
  Carregar(QStringLiteral("2"));
  // The row without a company stays in the grid as row 4, with its error already reported.
  EXPECT_NE(NovaLinha(QVariant(), 1), QString());
  IrPara(2);
  // Renumbering posts each row, so it fails on row 4 with the post message; the cursor still
  // returns to row 2, where it was.
  EXPECT_EQ(ErroDe([&] { FProcesso->ReconstruirSequencia(); }), QStringLiteral("O código da empresa não pode ser nulo!"));
  EXPECT_FALSE(Grade().ControlsDisabled());
  EXPECT_EQ(Grade().RecNo(), 2);

  IrPara(4);
  ASSERT_TRUE(Campo("CodigoEmpresa")->IsNull());
  // Moving the faulty row up posts it again and fails the same way; its company stays null.
  EXPECT_EQ(ErroDe([&] { FProcesso->actMoverParaCima(nullptr); }), QStringLiteral("O código da empresa não pode ser nulo!"));
  EXPECT_FALSE(Grade().ControlsDisabled());
  EXPECT_TRUE(Campo("CodigoEmpresa")->IsNull());
}

// --- copy and paste

TEST_F(ConfigurarRotaTeste, PasteBeforeAnyCopyDoesNothingAndAPasteKeepsPlaceAndObservation) {
  Carregar(QStringLiteral("2"));
  IrPara(3);
  // With nothing copied yet, the copied company is 0 and the paste changes nothing.
  FProcesso->ColarDados();
  EXPECT_FALSE(FProcesso->TemAlteracao());
  EXPECT_EQ(FProcesso->CodigoEmpresaCopiado(), 0);

  IrPara(1);
  FProcesso->CopiarDados();
  EXPECT_EQ(FProcesso->CodigoEmpresaCopiado(), 1);
  EXPECT_EQ(FProcesso->CodigoEstabCopiado(), 1);
  IrPara(3);
  FProcesso->ColarDados();
  // The paste replaces only the codes of the third row; its number 9 and its observation stay.
  EXPECT_EQ(Linhas(), (QStringList{"2|1/1", "5|2/1", "9|1/1"}));
  EXPECT_EQ(Campo("Obs")->AsString(), QStringLiteral("Campinas:\r\nportaria"));
  EXPECT_TRUE(FProcesso->TemAlteracao());
}

// --- the observation

TEST_F(ConfigurarRotaTeste, TheGridShowsTheObservationsStartWithLineBreaksAsSpaces) {
  Carregar(QStringLiteral("2"));
  IrPara(3);
  // DisplayText is the cut form with breaks shown as spaces, while Text keeps the stored value.
  EXPECT_EQ(Campo("Obs")->DisplayText(), QStringLiteral("Campinas: portaria"));
  EXPECT_EQ(Campo("Obs")->Text(), QStringLiteral("Campinas:\r\nportaria"));
  // A worked cut: "Entregar na recepção, aos cu" is the first 28 characters of the text.
  EXPECT_EQ(TmVoxDPConfigurarRotaEntrega::TextoObs(QStringLiteral("Entregar na recepção, aos cuidados da Sra. Luíza.")),
            QStringLiteral("Entregar na recepção, aos cu"));
  // An empty observation gives an empty text.
  EXPECT_EQ(TmVoxDPConfigurarRotaEntrega::TextoObs(QString()), QString());
}

// A line break is CR and LF, two of the 28 characters: each one before the
// cut leaves a character less of the text after it.
TEST_F(ConfigurarRotaTeste, ALineBreakCountsAsTwoOfTheCharactersShown) {
  Carregar(QStringLiteral("2"));
  IrPara(1);
  Grade().Edit();
  Campo("Obs")->SetAsString(QStringLiteral("Entregar na recepção\r\naos cuidados da Sra. Luíza."));
  Grade().Post();
  // The 20 characters before the break, the 2 of the break and "aos cu" make 28. The break then
  // shows as one space, so 27 characters are displayed.
  EXPECT_EQ(Campo("Obs")->DisplayText(), QStringLiteral("Entregar na recepção aos cu"));
  // Each "Rua n\r\n" counts 7, so four of them fill the 28, and each break shows as a space.
  EXPECT_EQ(TmVoxDPConfigurarRotaEntrega::TextoObs(QStringLiteral("Rua 1\r\nRua 2\r\nRua 3\r\nRua 4\r\nRua 5\r\nRua 6")),
            QStringLiteral("Rua 1 Rua 2 Rua 3 Rua 4 "));
  // Exactly 28 with the break at the end, and the break as the 28th and 29th.
  EXPECT_EQ(TmVoxDPConfigurarRotaEntrega::TextoObs(QString(26, u'a') + QStringLiteral("\r\nfim")),
            QString(26, u'a') + u' ');
  // Cutting right after the CR, which is the 28th character, still yields a single space rather
  // than half a break.
  EXPECT_EQ(TmVoxDPConfigurarRotaEntrega::TextoObs(QString(27, u'a') + QStringLiteral("\r\nfim")),
            QString(27, u'a') + u' ');
  // A break written as LF alone is one character and shows as a space too.
  EXPECT_EQ(TmVoxDPConfigurarRotaEntrega::TextoObs(QStringLiteral("Portão azul\n\ntocar duas vezes")),
            QStringLiteral("Portão azul  tocar duas veze"));
}

// Characters, not code units: a letter with its accent written apart and a
// character beyond the basic plane each count once and are never split.
TEST_F(ConfigurarRotaTeste, TheCutOfTheObservationNeverSplitsACharacter) {
  const QString acento = QStringLiteral("e\u0301");
  const QString emoji = QString::fromUcs4(U"\U0001F69A");
  // The 26 letters, the accented letter and the emoji make 28 characters, though they take 30 code
  // units.
  const QString texto = QString(26, u'a') + acento + emoji + QStringLiteral("fim");
  EXPECT_EQ(TmVoxDPConfigurarRotaEntrega::TextoObs(texto), QString(26, u'a') + acento + emoji);
  const QString quebra = QString(27, u'b') + QStringLiteral("\r\nc");
  // The 27 letters and the CR make 28; the LF past the cut goes with the CR and they show as one
  // space.
  EXPECT_EQ(TmVoxDPConfigurarRotaEntrega::TextoObs(quebra), QString(27, u'b') + u' ');
}

TEST_F(ConfigurarRotaTeste, TheObservationEditorStoresWhatItHolds) {
  Carregar(QStringLiteral("2"));
  IrPara(2);
  // The editor's answer; its break and its non-ASCII characters must reach the table unchanged.
  FDialogos->ResponderTexto(QStringLiteral("Ligar antes:\r\n(11) 5555-0000 — Conceição"));
  FProcesso->actObservacoes(nullptr);
  // The only dialog actObservacoes opens is the editor, titled with this prompt.
  EXPECT_EQ(FDialogos->Textos(), QStringList{QStringLiteral("Digite a observação:")});
  EXPECT_EQ(Campo("Obs")->AsString(), QStringLiteral("Ligar antes:\r\n(11) 5555-0000 — Conceição"));
  EXPECT_TRUE(FProcesso->TemAlteracao());
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  // Index 1 is the second stored stop, 2/1, which the save renumbered to 2.
  EXPECT_EQ(Gravadas(2)[1], QStringLiteral("2|2/1|Ligar antes:\r\n(11) 5555-0000 — Conceição"));
}

// Dialogs that answer the observation editor with keys typed in its memo.
class TnDialogosTeclas : public TnDialogosRoteiro {
 public:
  TnDialogosTeclas(QString texto, int tecla, TShiftState shift)
      : FTexto(std::move(texto)), FTecla(tecla), FShift(shift), FAnterior(nSetDialogos(this)) {}
  ~TnDialogosTeclas() override { nSetDialogos(FAnterior); }
  void ExecutarDlg(TnFrmDlg &dlg) override {
    Caption = dlg.Caption();
    Tamanho = QSize(dlg.Width(), dlg.Height());
    // The OK caption and whether the cancel button is visible.
    Botoes = QStringLiteral("%1 %2").arg(dlg.BtnOk().Caption).arg(dlg.BtnCancelar().Visivel);
    ASSERT_NE(dlg.Memo(), nullptr);
    // The memo's text before typing, which is the row's current observation.
    AntesDeDigitar = dlg.Memo()->Text();
    Cliente = dlg.Memo()->AlinharCliente();
    dlg.Memo()->SetText(FTexto);
    // TeclaPressionada returns the key as the memo leaves it. The tests expect 0 once Esc is
    // handled, and the Enter code back when Enter stays in the text.
    Restante = dlg.Memo()->TeclaPressionada(FTecla, FShift);
    // The dialog counts as closed if it no longer shows or a modal result was set.
    Fechada = !dlg.Exibindo() || dlg.ModalResult() != mrNone;
  }
  QString Caption, Botoes, AntesDeDigitar;
  QSize Tamanho;
  bool Cliente = false;
  bool Fechada = false;
  int Restante = -1;

 private:
  QString FTexto;
  int FTecla;
  TShiftState FShift;
  // The dialogs object in place before this one, put back by the destructor.
  TnDialogos *FAnterior;
};

TEST_F(ConfigurarRotaTeste, EscOrCtrlEnterCloseTheEditorAndTheTextIsStoredAnyway) {
  Carregar(QStringLiteral("2"));
  IrPara(3);
  {
    // The block ends this instance's life before the next one is installed.
    TnDialogosTeclas teclas(QStringLiteral("Deixar com o zelador"), nTeclaEsc, {});
    FProcesso->actObservacoes(nullptr);
    EXPECT_EQ(teclas.Caption, QStringLiteral("Digite a observação:"));
    // The editor is 300 by 300, with OK captioned "Incluir" and no visible cancel button.
    EXPECT_EQ(teclas.Tamanho, QSize(300, 300));
    EXPECT_EQ(teclas.Botoes, QStringLiteral("Incluir 0"));
    EXPECT_EQ(teclas.AntesDeDigitar, QStringLiteral("Campinas:\r\nportaria"));
    EXPECT_TRUE(teclas.Cliente);
    EXPECT_TRUE(teclas.Fechada);
    EXPECT_EQ(teclas.Restante, 0);
  }
  // Even after Esc, the typed text is stored in the row.
  EXPECT_EQ(Campo("Obs")->AsString(), QStringLiteral("Deixar com o zelador"));
  {
    TnDialogosTeclas teclas(QStringLiteral("Tocar a campainha"), nTeclaEnter, ssCtrl);
    FProcesso->actObservacoes(nullptr);
    EXPECT_TRUE(teclas.Fechada);
  }
  EXPECT_EQ(Campo("Obs")->AsString(), QStringLiteral("Tocar a campainha"));
  {
    // Enter alone is a new line in the text.
    TnDialogosTeclas teclas(QStringLiteral("x"), nTeclaEnter, {});
    FProcesso->actObservacoes(nullptr);
    EXPECT_FALSE(teclas.Fechada);
    // Enter without Ctrl comes back unhandled and the editor stays open.
    EXPECT_EQ(teclas.Restante, nTeclaEnter);
  }
}

TEST_F(ConfigurarRotaTeste, NoEditorOnAnEmptyList) {
  Carregar(QStringLiteral("3"));
  FProcesso->actObservacoes(nullptr);  // an unexpected dialog would fail the test
  EXPECT_TRUE(Grade().IsEmpty());
}

// --- the grid as the user works it

class TelaRotaTeste : public ConfigurarRotaTeste {
 protected:
  void SetUp() override {
    ConfigurarRotaTeste::SetUp();
    // A fatal failure in the base SetUp, such as a null process, must stop here before FProcesso
    // is used.
    if (HasFatalFailure()) return;
    FForm = FProcesso->CriarForm();
    ASSERT_NE(FForm, nullptr);
    // The form is built before the route loads, so the grid shows route 2.
    Carregar(QStringLiteral("2"));
    FGrid = FForm->DBGrid();
    ASSERT_NE(FGrid, nullptr);
  }
  TnFrmPowerParam *FForm = nullptr;
  TnDBGridEh *FGrid = nullptr;
};

TEST_F(TelaRotaTeste, CtrlCAndCtrlVCopyAndPasteTheStopOnTheGrid) {
  // Cells count from 0: row 0 is RecNo 1 and column 1 is the company code.
  FGrid->ClicarCelula(0, 1);
  // The key codes the test name calls Ctrl+C and, below, Ctrl+V.
  FGrid->PressionarTecla(67, ssCtrl);
  FGrid->ClicarCelula(1, 1);
  FGrid->PressionarTecla(86, ssCtrl);
  EXPECT_EQ(Linhas(), (QStringList{"2|1/1", "5|1/1", "9|2/2"}));
}

TEST_F(TelaRotaTeste, ToolButtonsAndTheirKeysMoveDeleteAndRenumber) {
  // Row 2 is the third stop, 2/2. Ctrl+R closes the gaps, so the moves below are true swaps.
  FGrid->ClicarCelula(2, 0);
  EXPECT_TRUE(FForm->PressionarAtalho(QKeyCombination(Qt::ControlModifier, Qt::Key_R)));
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1", "2|2/1", "3|2/2"}));
  // The cursor follows 2/2 up to row 2, so the button then moves it back down, and Shift+Del
  // deletes it where it ends, third.
  EXPECT_TRUE(FForm->PressionarAtalho(QKeyCombination(Qt::ControlModifier, Qt::Key_Up)));
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1", "2|2/2", "3|2/1"}));
  EXPECT_TRUE(FForm->ToolButton(QStringLiteral("Mover para baixo"))->Click());
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1", "2|2/1", "3|2/2"}));
  EXPECT_TRUE(FForm->PressionarAtalho(QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete)));
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1", "2|2/1"}));
}

TEST_F(TelaRotaTeste, EnterOrADoubleClickOnTheObservationOpensItsEditor) {
  FGrid->ClicarCelula(0, FGrid->IndiceColuna(QStringLiteral("Obs")));
  FDialogos->ResponderTexto(QStringLiteral("Primeira"));
  FGrid->PressionarTecla(nTeclaEnter);
  EXPECT_EQ(Campo("Obs")->AsString(), QStringLiteral("Primeira"));
  FDialogos->ResponderTexto(QStringLiteral("Segunda"));
  EXPECT_TRUE(FGrid->DblClick());
  EXPECT_EQ(Campo("Obs")->AsString(), QStringLiteral("Segunda"));
  // Elsewhere a double click does nothing.
  FGrid->ClicarCelula(0, 0);
  FGrid->DblClick();
  // The two texts are the two editor prompts; the double click on the sequence column opened
  // nothing.
  EXPECT_EQ(FDialogos->Textos().size(), 2);
}

TEST_F(TelaRotaTeste, EnterOnACodeSearchesUnlessTheRowIsBeingTypedAndF3SearchesAgain) {
  FGrid->ClicarCelula(0, 1);
  FDialogos->ResponderTexto(QStringLiteral("Campinas"));
  // Enter on a company code opens a search prompt; the answer "Campinas" moves the cursor to row
  // 3.
  FGrid->PressionarTecla(nTeclaEnter);
  EXPECT_EQ(Grade().RecNo(), 3);
  FGrid->PressionarTecla(nTeclaF3);  // the only row: found where it is
  EXPECT_EQ(Grade().RecNo(), 3);

  // Typing a code and Enter only writes it.
  FGrid->ClicarCelula(1, 1);
  // Once a code is typed the row is being edited, and Enter only writes the value; Textos still
  // holds just the first search prompt.
  ASSERT_TRUE(FGrid->Digitar(QStringLiteral("1")));
  FGrid->PressionarTecla(nTeclaEnter);
  EXPECT_EQ(Campo("CodigoEmpresa")->AsInteger(), 1);
  EXPECT_EQ(FDialogos->Textos().size(), 1);
}

TEST_F(TelaRotaTeste, InsertOnTheGridStartsTheNewStopAtItsCompany) {
  for (int coluna : {0, 1}) {
    FGrid->ClicarCelula(2, coluna);
    // The Insert key code is returned unchanged. The dataset enters Insert with the focus on the
    // company code, whichever column was clicked.
    EXPECT_EQ(FGrid->PressionarTecla(45), 45);
    EXPECT_EQ(Grade().State(), TnDataSetState::Insert);
    EXPECT_EQ(FGrid->SelectedField(), Campo("CodigoEmpresa"));
    // One past 9, the number of the row the cursor was on.
    EXPECT_EQ(Campo("Seq")->AsInteger(), 10);
    // Cancel drops the insert, so the next pass starts from the same three rows.
    Grade().Cancel();
  }
}

TEST_F(TelaRotaTeste, WithKeyNavigationEnterMovesAlongTheCodes) {
  // With key navigation on, Enter on the company code moves to the establishment code instead of
  // searching.
  FProcesso->SetNavegacaoTeclado(true);
  FGrid->ClicarCelula(0, 1);
  FGrid->PressionarTecla(nTeclaEnter);
  EXPECT_EQ(FGrid->SelectedField(), Campo("CodigoEstab"));
}

TEST_F(TelaRotaTeste, TheEditButtonPicksACompanyAndAnEstablishmentOfThatCompany) {
  FGrid->ClicarCelula(1, FGrid->IndiceColuna(QStringLiteral("CodigoEmpresa")));
  {
    // The modal handler picks the third row of the company lookup, which the check below shows is
    // company 3.
    TnModalTeste modal([](TnFrmVisual &f) {
      auto &consulta = dynamic_cast<TnFrmConGrid &>(f);
      consulta.Grid()->ClicarCelula(2, 0);
      consulta.Escolher();
    });
    EXPECT_TRUE(FGrid->EditButtonClick());
  }
  EXPECT_EQ(Campo("CodigoEmpresa")->AsInteger(), 3);
  FGrid->ClicarCelula(1, FGrid->IndiceColuna(QStringLiteral("CodigoEstab")));
  int linhas = 0;
  {
    // The establishment lookup lists only company 3's establishments, one in the sample data.
    TnModalTeste modal([&](TnFrmVisual &f) {
      auto &consulta = dynamic_cast<TnFrmConGrid &>(f);
      linhas = consulta.DataSet()->RecordCount();
      consulta.Escolher();
    });
    EXPECT_TRUE(FGrid->EditButtonClick());
  }
  EXPECT_EQ(linhas, 1);
  // The lookups fill the codes while the row is being edited; posting shows the second stop as
  // 5|3/1.
  Grade().Post();
  EXPECT_EQ(Linhas()[1], QStringLiteral("5|3/1"));

  // No company, no establishment lookup.
  EXPECT_NE(NovaLinha(QVariant(), QVariant()), QString());
  // The new row's grid index is its RecNo minus 1.
  FGrid->ClicarCelula(Grade().RecNo() - 1, FGrid->IndiceColuna(QStringLiteral("CodigoEstab")));
  ASSERT_TRUE(Campo("CodigoEmpresa")->IsNull());
  // Fails the test if the establishment lookup opens while the company is null.
  TnModalTeste nenhum([](TnFrmVisual &) { ADD_FAILURE() << "consulta aberta sem empresa"; });
  FGrid->EditButtonClick();
}

}  // namespace
