// The bulk withdrawal on the sample office with protocols of its own; the
// clock stands at 01/12/2026 09:30:00.
#include <QDate>
#include <QDateTime>
#include <QKeyCombination>
#include <algorithm>
#include <functional>

#include "mVoxDMProtocolo_U.h"
#include "mVoxDPBaixarProtocolo_U.h"
#include "mVoxPkTeste_U.h"
#include "mVoxProtocoloTeste_U.h"
#include "nCores_U.h"
#include "nCursorEspera_U.h"
#include "nDBGrid_U.h"
#include "nDesenhoCelula_U.h"
#include "nDialogosRoteiro_U.h"
#include "nDialogosTeste_U.h"
#include "nFrmPowerParam_U.h"
#include "nParamsSalvosTeste_U.h"
#include "nToolButton_U.h"
#include "npqParamItem_U.h"

namespace {

const QDateTime kAgora{QDate(2026, 12, 1), QTime(9, 30)};
const QDateTime kAntigo{QDate(2026, 1, 2), QTime(8, 0)};
const QString kFormato = QStringLiteral("yyyy-MM-dd HH:mm");
// The text the tests expect for each refusal when Enter or a double click lands on an empty grid.
const QString kSemInserir = QStringLiteral("Não é permitido inserir registros.");

// What a withdrawal dialog is answered with.
QMap<QString, QString> Respostas(const QString &responsavel, const QString &usuario = QStringLiteral("2"),
                                 const QString &data = QStringLiteral("30/11/2026"),
                                 const QString &hora = QStringLiteral("16:45")) {
  // Keys are the captions of the withdrawal dialog's fields. With the defaults, user 2 delivers on
  // 30/11/2026 at 16:45, which Baixa reports as "2|<responsável>|2026-11-30 16:45|…".
  return {{QStringLiteral("Responsável Recebimento"), responsavel},
          {QStringLiteral("Usuário Entrega"), usuario},
          {QStringLiteral("Data Entrega"), data},
          {QStringLiteral("Hora Entrega"), hora}};
}

// Open protocols of nature "Saída" of establishments 2/1, 2/2 and 1/1, one
// of "Entrada" (20), one already withdrawn (21) and one beyond 32 bits.
class BaixarProtocoloTeste : public TmVoxCadastroTeste {
 protected:
  // Protocols 10 and 3000000000 have type "1" and list as "GUIA"; the rest list as "DOC".
  // Protocols 11, 14 and 3000000000 use establishment 2 and protocol 13 uses company 1. Protocol
  // 15 is dated the day after the clock, so it falls outside a period that ends today.
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    const QDate novembro10(2026, 11, 10);
    for (const TnProtocoloTeste &p :
         {TnProtocoloTeste{.Codigo = 10, .Data = novembro10, .Tipo = "1"},
          TnProtocoloTeste{.Codigo = 11, .Estab = 2, .Data = QDate(2026, 11, 12)},
          TnProtocoloTeste{.Codigo = 12, .Data = QDate(2026, 11, 20)},
          TnProtocoloTeste{.Codigo = 13, .Empresa = 1, .Data = QDate(2026, 11, 25)},
          TnProtocoloTeste{.Codigo = 14, .Estab = 2, .Data = QDate(2026, 12, 1)},
          TnProtocoloTeste{.Codigo = 15, .Data = QDate(2026, 12, 2)},
          TnProtocoloTeste{.Codigo = 20, .Data = novembro10, .Natureza = "2"},
          TnProtocoloTeste{.Codigo = 21, .Data = novembro10, .Entrega = kAntigo, .Baixa = kAntigo},
          TnProtocoloTeste{.Codigo = 3000000000, .Estab = 2, .Data = QDate(2026, 11, 15), .Tipo = "1"}})
      InserirProtocoloTeste(p);
    // If the created module is not a TmVoxDPBaixarProtocolo, the dynamic_cast gives nullptr and
    // the ASSERT ends SetUp before any test body runs.
    FProcesso = dynamic_cast<TmVoxDPBaixarProtocolo *>(CriarDM(QStringLiteral("TmVoxDPBaixarProtocolo")));
    ASSERT_NE(FProcesso, nullptr);
    // The form is needed by the tests that press shortcuts or call Cancelar through it.
    FForm = FProcesso->CriarForm();
    ASSERT_NE(FForm, nullptr);
  }

  // Looks up one of the process's parameters by its name, such as "pTipo" or "pDataInicial".
  TnpqParamItem *P(const char *nome) { return FProcesso->npqPowerParam().Param(QLatin1String(nome)); }
  TnClientDataSet &Dados() { return FProcesso->nClientDataSet(); }
  TnDBGridEh *Grid() { return FProcesso->nDBGrid(); }
  // A run as the user starts it; the error it raised, empty when none.
  QString Executar() {
    return ErroDe([&] { FProcesso->ExecutarProcesso(); });
  }
  QString Gravar() {
    // Calls the save action directly with no sender; its error text is returned as Executar
    // returns its own.
    return ErroDe([&] { FProcesso->actGravarExecute(nullptr); });
  }
  // The grid's rows in the order shown: "protocol|mark as shown".
  QStringList Grade() {
    QStringList linhas;
    // Keeps the current row so a test's position survives the walk over the whole dataset.
    const TnBookmark atual = Dados().GetBookmark();
    for (Dados().First(); !Dados().Eof(); Dados().Next())
      linhas << Dados().FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->AsString() + u'|' +
                    Dados().FieldByName(QStringLiteral("BAIXAR"))->DisplayText();
    // After a save, the remembered row may have left the list, so the position is restored only
    // while its bookmark is still valid.
    if (Dados().BookmarkValid(atual)) Dados().GotoBookmark(atual);
    return linhas;
  }
  // The same, sorted: after Gravar the rows stand grouped by establishment.
  QStringList Restantes() {
    QStringList linhas = Grade();
    // This is a plain string sort, so "3000000000|Não" sorts after "15|Não" because '3' comes
    // after '1'.
    linhas.sort();
    return linhas;
  }
  QStringList Codigos() {
    QStringList codigos;
    // Takes the text before the first '|', so "11|Sim" becomes "11".
    for (const QString &linha : Grade()) codigos << linha.section(u'|', 0, 0);
    return codigos;
  }
  // Moves the dataset's current row to that protocol; it returns false when the code is not
  // listed.
  bool Ir(qint64 codigo) { return Dados().Locate(QStringLiteral("CODIGOPROTOCOLO"), codigo); }
  // Enter on the grid on the protocol's row.
  void Marcar(qint64 codigo) {
    // A failing ASSERT here only returns from Marcar and not from the test. The code is streamed
    // into the failure message.
    ASSERT_TRUE(Ir(codigo)) << codigo;
    Grid()->PressionarTecla(nTeclaEnter);
  }
  // "user|external person|delivery|withdrawal" as stored; "aberto" while open.
  QString Baixa(qint64 codigo) {
    // The result set is owned here and freed when Baixa returns.
    const std::unique_ptr<TnClientDataSet> linha =
        ExecutarSQL(QStringLiteral("select CODIGOUSUARIOINT, USUARIOEXT, DATAHORAENTREGA, DATAHORABAIXA from PROTOCOLO "
                                   "where CODIGOPROTOCOLO = :c"),
                    {codigo});
    // Whatever the other columns hold, a null withdrawal stamp reports the protocol as open.
    if (linha->FieldByName(QStringLiteral("DATAHORABAIXA"))->IsNull()) return QStringLiteral("aberto");
    // Both stamps go through kFormato, so seconds never take part in a comparison.
    return QStringList{linha->FieldByName(QStringLiteral("CODIGOUSUARIOINT"))->AsString(),
                       linha->FieldByName(QStringLiteral("USUARIOEXT"))->AsString(),
                       linha->FieldByName(QStringLiteral("DATAHORAENTREGA"))->AsDateTime().toString(kFormato),
                       linha->FieldByName(QStringLiteral("DATAHORABAIXA"))->AsDateTime().toString(kFormato)}
        .join(u'|');
  }
  // The captions of the withdrawal dialogs asked so far.
  QStringList Dialogos() {
    QStringList textos;
    // Only Formulario questions are kept, that is, the withdrawal dialogs and not the plain
    // messages.
    for (const TnPerguntaDialogo &p : FDialogos.Roteiro().Perguntas())
      if (p.Tipo == TnTipoPergunta::Formulario) textos << p.Texto;
    return textos;
  }

  TnParamsSalvosTeste FParams;
  TnDialogosTeste FDialogos;
  TmVoxDPBaixarProtocolo *FProcesso = nullptr;
  TnFrmPowerParam *FForm = nullptr;
};

// User 2 and the delivery on 30/11 at 16:45 come from the Respostas defaults. The withdrawal stamp
// is the test clock, 01/12/2026 09:30.
const QString kBaixaJoao = QStringLiteral("2|João|2026-11-30 16:45|2026-12-01 09:30");

// --- the listing

TEST_F(BaixarProtocoloTeste, ListsTheOpenProtocolsOfTheChosenNatureByNumberUnmarked) {
  ASSERT_EQ(Executar(), QString());
  // Protocol 20 (nature "Entrada") and protocol 21 (already withdrawn) are missing from the list.
  // Protocol 3000000000 comes last because the rows are ordered by number.
  EXPECT_EQ(Grade(), (QStringList{"10|Não", "11|Não", "12|Não", "13|Não", "14|Não", "15|Não", "3000000000|Não"}));
  ASSERT_TRUE(Ir(10));
  EXPECT_EQ(Dados().FieldByName(QStringLiteral("TIPOPRO"))->AsString(), QStringLiteral("GUIA"));
  EXPECT_EQ(Dados().FieldByName(QStringLiteral("DATALCTOPRO"))->AsDate(), QDate(2026, 11, 10));
  EXPECT_EQ(Dados().FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("Protocolo 10"));
  ASSERT_TRUE(Ir(11));
  EXPECT_EQ(Dados().FieldByName(QStringLiteral("TIPOPRO"))->AsString(), QStringLiteral("DOC"));
  EXPECT_FALSE(FProcesso->TemAlteracao());

  // Switching the nature to "Entrada" leaves only protocol 20 on the next run.
  P("pTipo")->SetAsString(QStringLiteral("Entrada"));
  ASSERT_EQ(Executar(), QString());
  EXPECT_EQ(Codigos(), QStringList{"20"});
}

// Cancelled protocols are listed and withdrawn like any other.
TEST_F(BaixarProtocoloTeste, CancelledProtocolsAreListedToo) {
  // The cancelled flag is set to "1" on protocol 16.
  InserirProtocoloTeste({.Codigo = 16, .Data = QDate(2026, 11, 11), .Cancelado = "1"});
  ASSERT_EQ(Executar(), QString());
  EXPECT_TRUE(Codigos().contains(QStringLiteral("16")));
}

TEST_F(BaixarProtocoloTeste, FinalDateWithoutInitialIsRefusedAndTheListStaysAsItWas) {
  ASSERT_EQ(Executar(), QString());
  // This mark is made before the refused run, so row 11 still shows "Sim" after it: the list was
  // not reloaded.
  Marcar(11);
  P("pDataFinal")->SetAsDate(QDate(2026, 11, 30));
  EXPECT_EQ(Executar(), QStringLiteral("Para informar o período final, é necessário informar a data inicial!"));
  EXPECT_EQ(Grade().at(1), QStringLiteral("11|Sim"));
}

TEST_F(BaixarProtocoloTeste, PeriodRunsFromTheInitialDateToTodayOrToTheFinalDateBothIncluded) {
  P("pDataInicial")->SetAsDate(QDate(2026, 11, 25));
  ASSERT_EQ(Executar(), QString());
  EXPECT_EQ(Codigos(), (QStringList{"13", "14"}));  // 15 is dated tomorrow
  // With no final date given, the period ends on the clock's date.
  EXPECT_EQ(FProcesso->DataFinal(), QDate(2026, 12, 1));

  // Protocols 11 (12/11), 3000000000 (15/11) and 12 (20/11) fall inside the period with both ends
  // included. Protocol 10 (10/11) and protocol 13 (25/11) fall outside it.
  P("pDataInicial")->SetAsDate(QDate(2026, 11, 12));
  P("pDataFinal")->SetAsDate(QDate(2026, 11, 20));
  ASSERT_EQ(Executar(), QString());
  EXPECT_EQ(Codigos(), (QStringList{"11", "12", "3000000000"}));
}

TEST_F(BaixarProtocoloTeste, SelectionsOfProtocolsCompaniesAndEstablishmentsNarrowTheList) {
  // The range 10-13 and the single code combine with establishment 2. Protocol 11 comes from the
  // range; protocol 14 is in establishment 2 but outside the range.
  P("pCodigoProtocolo")->SetAsString(QStringLiteral("10-13;3000000000"));
  P("pCodigoEstab")->SetAsString(QStringLiteral("2"));
  ASSERT_EQ(Executar(), QString());
  EXPECT_EQ(Codigos(), (QStringList{"11", "3000000000"}));

  // The other filters are cleared, so only company 1 applies, which leaves protocol 13.
  P("pCodigoProtocolo")->Clear();
  P("pCodigoEstab")->Clear();
  P("pCodigoEmpresa")->SetAsString(QStringLiteral("1"));
  ASSERT_EQ(Executar(), QString());
  EXPECT_EQ(Codigos(), QStringList{"13"});

  // Typed text that is no list of codes never reaches the statement.
  P("pCodigoEmpresa")->SetAsString(QStringLiteral("1' or '1'='1"));
  EXPECT_NE(Executar(), QString());
}

// --- marking

TEST_F(BaixarProtocoloTeste, EnterAndDoubleClickSwitchTheMarkAndShowItInGreen) {
  ASSERT_EQ(Executar(), QString());
  Marcar(12);
  EXPECT_TRUE(FProcesso->TemAlteracao());
  EXPECT_EQ(Grade().at(2), QStringLiteral("12|Sim"));
  // ALTERUSER follows the mark: 1 while it is set, 0 once it is switched off.
  EXPECT_EQ(Dados().FieldByName(QStringLiteral("ALTERUSER"))->AsInteger(), 1);
  // Grid row 2 is protocol 12, after 10 and 11 in number order.
  const int linha = 2;
  const int coluna = Grid()->IndiceColuna(QStringLiteral("OBSERVACAO"));
  // Moving to the first row takes the current-row highlight off row 2, so its colour comes from
  // the mark alone.
  Dados().First();
  EXPECT_EQ(Grid()->DesenharCelula(linha, coluna).CorFonte, nCorVerde);
  EXPECT_EQ(Grid()->DesenharCelula(1, coluna).CorFonte, nCorPadrao);
  // The current cell of the focused grid stays readable on its highlight.
  ASSERT_TRUE(Grid()->Focado());
  // Selecting the column and moving to protocol 12 makes row 2 the current cell of the focused
  // grid, and that cell is drawn in white.
  Grid()->SetSelectedIndex(coluna);
  ASSERT_TRUE(Ir(12));
  EXPECT_EQ(Grid()->DesenharCelula(linha, coluna).CorFonte, nCorBranco);

  // A double click switches the same mark back off.
  ASSERT_TRUE(Grid()->DblClick());
  EXPECT_EQ(Grade().at(2), QStringLiteral("12|Não"));
  EXPECT_EQ(Dados().FieldByName(QStringLiteral("ALTERUSER"))->AsInteger(), 0);
  Dados().First();
  EXPECT_EQ(Grid()->DesenharCelula(linha, coluna).CorFonte, nCorPadrao);
}

TEST_F(BaixarProtocoloTeste, EnterOrDoubleClickOnAnEmptyGridIsRefused) {
  // Code 99 matches no protocol, so the run leaves the grid empty.
  P("pCodigoProtocolo")->SetAsString(QStringLiteral("99"));
  ASSERT_EQ(Executar(), QString());
  ASSERT_TRUE(Dados().IsEmpty());
  // Two answers are queued, one for each refusal message the next two gestures show.
  FDialogos->Responder(0);
  FDialogos->Responder(0);
  Grid()->PressionarTecla(nTeclaEnter);
  EXPECT_FALSE(Grid()->DblClick());
  EXPECT_EQ(FDialogos->Textos(), (QStringList{kSemInserir, kSemInserir}));
  EXPECT_TRUE(Dados().IsEmpty());
  // Neither gesture left an appended row or an open edit behind.
  EXPECT_EQ(Dados().State(), TnDataSetState::Browse);
}

// The choice alternates for the life of the screen, not per listing.
TEST_F(BaixarProtocoloTeste, MarkAllAlternatesBetweenSimAndNaoAcrossRuns) {
  ASSERT_EQ(Executar(), QString());
  Marcar(11);
  // Protocol 11 was already marked yet still shows "Sim", so this first mark-all sets every row
  // rather than switching each one.
  ASSERT_TRUE(FForm->PressionarAtalho(QKeyCombination(Qt::ControlModifier, Qt::Key_Insert)));
  for (const QString &linha : Grade()) EXPECT_TRUE(linha.endsWith(QStringLiteral("|Sim"))) << linha.toStdString();
  EXPECT_FALSE(TnCursorEspera::Ativo());

  ASSERT_EQ(Executar(), QString());
  // The next mark-all, after a new run, clears every row and leaves Opcao at 0.
  FProcesso->actMarcarTodasExecute(nullptr);
  EXPECT_EQ(FProcesso->Opcao(), 0);
  for (const QString &linha : Grade()) EXPECT_TRUE(linha.endsWith(QStringLiteral("|Não"))) << linha.toStdString();
  // Gravar then withdraws nothing and asks nothing.
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(Baixa(11), QStringLiteral("aberto"));
}

// Rows sorted by the mark move as they change: every row must still be
// reached.
TEST_F(BaixarProtocoloTeste, MarkAllReachesEveryRowOfAListSortedByTheMark) {
  ASSERT_EQ(Executar(), QString());
  // Sorting by the mark column makes rows move as mark-all changes them, yet all seven are still
  // reached.
  Grid()->TitleClick(Grid()->IndiceColuna(QStringLiteral("BAIXAR")));
  FProcesso->actMarcarTodasExecute(nullptr);
  EXPECT_EQ(Dados().RecordCount(), 7);
  for (const QString &linha : Grade()) EXPECT_TRUE(linha.endsWith(QStringLiteral("|Sim"))) << linha.toStdString();
}

TEST_F(BaixarProtocoloTeste, TitleClicksSortAscendingThenReverseEachTime) {
  ASSERT_EQ(Executar(), QString());
  const int protocolo = Grid()->IndiceColuna(QStringLiteral("CODIGOPROTOCOLO"));
  const int data = Grid()->IndiceColuna(QStringLiteral("DATALCTOPRO"));
  const QStringList crescente{"10", "11", "12", "13", "14", "15", "3000000000"};
  QStringList decrescente = crescente;
  std::reverse(decrescente.begin(), decrescente.end());
  // The first click sorts ascending and every later click on the same column reverses the order.
  Grid()->TitleClick(protocolo);
  EXPECT_EQ(Codigos(), crescente);
  Grid()->TitleClick(protocolo);
  EXPECT_EQ(Codigos(), decrescente);
  Grid()->TitleClick(protocolo);
  EXPECT_EQ(Codigos(), crescente);
  Grid()->TitleClick(data);
  // Date order is 10 (10/11), 11 (12/11), 3000000000 (15/11), 12 (20/11), 13 (25/11), 14 (01/12)
  // and 15 (02/12).
  EXPECT_EQ(Codigos(), (QStringList{"10", "11", "3000000000", "12", "13", "14", "15"}));
}

// --- Gravar

// One question per establishment, in company and establishment order,
// whatever order the screen shows; each answer stamps its establishment's
// marked protocols, which leave the list.
TEST_F(BaixarProtocoloTeste, GravarAsksOncePerEstablishmentAndWithdrawsItsMarkedProtocols) {
  // The register is opened before the save, so the test checks that an already open register sees
  // the new stamps.
  TmVoxDMProtocolo *registro = Criar<TmVoxDMProtocolo>(QStringLiteral("TmVoxDMProtocolo"));
  ASSERT_NE(registro, nullptr);
  ASSERT_EQ(Executar(), QString());
  // Sorting by date mixes the establishments on screen; the questions still come in establishment
  // order.
  Grid()->TitleClick(Grid()->IndiceColuna(QStringLiteral("DATALCTOPRO")));
  // This marks protocols 10 and 12 of establishment 2/1 and protocols 11, 14 and 3000000000 of
  // establishment 2/2. Protocols 13 and 15 stay unmarked.
  for (qint64 codigo : QList<qint64>{10, 11, 3000000000, 12, 14}) Marcar(codigo);
  FDialogos->ResponderCampos(Respostas(QStringLiteral("João")));
  // The second dialog opens with the first one's answers.
  FDialogos->ResponderCampos({{QStringLiteral("Responsável Recebimento"), QStringLiteral("Ana Lima")}});
  ASSERT_EQ(Gravar(), QString());

  EXPECT_EQ(Dialogos(),
            (QStringList{"Baixa do Protocolo - Empresa 2, Filial 1", "Baixa do Protocolo - Empresa 2, Filial 2"}));
  for (qint64 codigo : QList<qint64>{10, 12}) EXPECT_EQ(Baixa(codigo), kBaixaJoao) << codigo;
  for (qint64 codigo : QList<qint64>{11, 14, 3000000000})
    EXPECT_EQ(Baixa(codigo), QStringLiteral("2|Ana Lima|2026-11-30 16:45|2026-12-01 09:30")) << codigo;
  for (qint64 codigo : QList<qint64>{13, 15}) EXPECT_EQ(Baixa(codigo), QStringLiteral("aberto")) << codigo;
  // Only the unmarked protocols 13 and 15 are left on the list.
  EXPECT_EQ(Codigos(), (QStringList{"13", "15"}));
  EXPECT_FALSE(FProcesso->TemAlteracao());
  // After the save the dataset is unfiltered, its controls are enabled and the busy cursor is off.
  EXPECT_FALSE(Dados().Filtered());
  EXPECT_FALSE(Dados().ControlsDisabled());
  EXPECT_FALSE(TnCursorEspera::Ativo());
  // An open register shows the new stamps.
  ASSERT_TRUE(registro->nClientDataSet->Locate(QStringLiteral("CODIGOPROTOCOLO"), 10));
  EXPECT_EQ(registro->nClientDataSet->FieldByName(QStringLiteral("USUARIOEXT"))->AsString(), QStringLiteral("João"));
}

TEST_F(BaixarProtocoloTeste, AnEstablishmentWhoseDialogIsCancelledStaysOpenListedAndMarked) {
  ASSERT_EQ(Executar(), QString());
  for (qint64 codigo : QList<qint64>{10, 11, 12}) Marcar(codigo);
  // The queued cancel answers the first question, which is for establishment 2/1 (10 and 12).
  // João's answers go to establishment 2/2, whose only marked protocol is 11.
  FDialogos->Cancelar();
  FDialogos->ResponderCampos(Respostas(QStringLiteral("João")));
  ASSERT_EQ(Gravar(), QString());
  EXPECT_EQ(Baixa(10), QStringLiteral("aberto"));
  EXPECT_EQ(Baixa(12), QStringLiteral("aberto"));
  EXPECT_EQ(Baixa(11), kBaixaJoao);
  // The cancelled establishment's protocols keep their "Sim" marks.
  EXPECT_EQ(Restantes(), (QStringList{"10|Sim", "12|Sim", "13|Não", "14|Não", "15|Não", "3000000000|Não"}));
}

// Another user's withdrawal, recorded after the listing, is never written
// over; the row stays on the list.
TEST_F(BaixarProtocoloTeste, AProtocolWithdrawnMeanwhileKeepsItsWithdrawalAndStaysListed) {
  ASSERT_EQ(Executar(), QString());
  for (qint64 codigo : QList<qint64>{10, 12}) Marcar(codigo);
  // This withdrawal is written directly after the listing, so the screen still shows protocol 12
  // open and marked.
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set DATAHORABAIXA = :baixa, DATAHORAENTREGA = :entrega, "
                                   "USUARIOEXT = 'Carlos', CODIGOUSUARIOINT = 1 where CODIGOPROTOCOLO = 12"),
                    {kAntigo, kAntigo});
  FDialogos->ResponderCampos(Respostas(QStringLiteral("João")));
  ASSERT_EQ(Gravar(), QString());
  EXPECT_EQ(Baixa(10), kBaixaJoao);
  EXPECT_EQ(Baixa(12), QStringLiteral("1|Carlos|2026-01-02 08:00|2026-01-02 08:00"));
  EXPECT_TRUE(Codigos().contains(QStringLiteral("12")));
  EXPECT_FALSE(Codigos().contains(QStringLiteral("10")));
}

// The dialog's meaning (who delivers, who receives) follows the nature of
// the listed rows, not a "Tipo" changed after the listing.
TEST_F(BaixarProtocoloTeste, TheDialogFollowsTheNatureOfTheListedRows) {
  // Type "2" lists the "Entrada" protocols, which is only protocol 20.
  P("pTipo")->SetAsString(QStringLiteral("2"));
  ASSERT_EQ(Executar(), QString());
  Marcar(20);
  // Changing the type after the listing must not change the dialog, whose captions stay those of
  // "Entrada".
  P("pTipo")->SetAsString(QStringLiteral("1"));
  FDialogos->ResponderCampos({{QStringLiteral("Responsável Entrega"), QStringLiteral("Paulo")},
                              {QStringLiteral("Usuário Recebimento"), QStringLiteral("2")}});
  ASSERT_EQ(Gravar(), QString());
  // The first option of the last question is the first field caption of its dialog.
  EXPECT_EQ(FDialogos.Roteiro().Perguntas().last().Opcoes.first(), QStringLiteral("Responsável Entrega"));
  EXPECT_EQ(Baixa(20).section(u'|', 0, 1), QStringLiteral("2|Paulo"));
}

TEST_F(BaixarProtocoloTeste, CancelarFromTheFormListsAgainWithoutMarks) {
  ASSERT_EQ(Executar(), QString());
  Marcar(10);
  // Protocol 11 is withdrawn outside the screen, so the relisting after Cancelar drops it.
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set DATAHORABAIXA = :m where CODIGOPROTOCOLO = 11"), {kAntigo});
  ASSERT_TRUE(FForm->Cancelar());
  EXPECT_EQ(Grade(), (QStringList{"10|Não", "12|Não", "13|Não", "14|Não", "15|Não", "3000000000|Não"}));
  EXPECT_FALSE(FProcesso->TemAlteracao());
}

// Scripted dialogs that also run a step of the test when a form is shown.
class TnDialogosComPasso : public TnDialogosRoteiro {
 public:
  std::function<void()> AoMostrarForm;
  void ExecutarDlg(TnFrmDlg &dlg) override {
    // The step runs before the scripted answer, so it sees the state while the dialog stands open.
    if (AoMostrarForm) AoMostrarForm();
    TnDialogosRoteiro::ExecutarDlg(dlg);
  }
};

// Each protocol is written on its own: those withdrawn before a failure stay
// withdrawn and off the list; the failing one and the rest stay listed and
// marked; the screen is usable again and an open register shows what was
// written.
TEST_F(BaixarProtocoloTeste, AFailureMidwayKeepsWhatWasWrittenAndLeavesTheRestListed) {
  TmVoxDMProtocolo *registro = Criar<TmVoxDMProtocolo>(QStringLiteral("TmVoxDMProtocolo"));
  ASSERT_EQ(Executar(), QString());
  for (qint64 codigo : QList<qint64>{10, 12, 11, 14}) Marcar(codigo);
  // A protocol already withdrawn by "Ana Lima" on the date of protocol 11:
  // the second establishment's first write collides with it.
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set USUARIOEXT = 'Ana Lima', DATALCTOPRO = :d where "
                                   "CODIGOPROTOCOLO = 21"),
                    {QDate(2026, 11, 12)});
  ExecutarSQLDireto(QStringLiteral("create unique index UQ_PROTOCOLO_TESTE on PROTOCOLO (USUARIOEXT, DATALCTOPRO)"));

  TnDialogosComPasso dialogos;
  // The previous dialogs are restored at the end. No ASSERT stands between the two calls, so the
  // restore always runs.
  TnDialogos *anterior = nSetDialogos(&dialogos);
  QList<bool> cursorNoDialogo;
  dialogos.AoMostrarForm = [&] { cursorNoDialogo << TnCursorEspera::Ativo(); };
  dialogos.ResponderCampos(Respostas(QStringLiteral("João")));
  dialogos.ResponderCampos(Respostas(QStringLiteral("Ana Lima")));
  const QString erro = Gravar();
  nSetDialogos(anterior);

  EXPECT_NE(erro, QString());
  // One entry per dialog: the busy cursor was off while each of the two establishments was asked.
  EXPECT_EQ(cursorNoDialogo, (QList<bool>{false, false}));
  EXPECT_EQ(Baixa(10), kBaixaJoao);
  EXPECT_EQ(Baixa(12), kBaixaJoao);
  EXPECT_EQ(Baixa(11), QStringLiteral("aberto"));
  EXPECT_EQ(Baixa(14), QStringLiteral("aberto"));
  // The failing protocol 11 and protocol 14 after it both stay listed with their marks.
  EXPECT_EQ(Restantes(), (QStringList{"11|Sim", "13|Não", "14|Sim", "15|Não", "3000000000|Não"}));
  EXPECT_FALSE(Dados().Filtered());
  // The filter text is cleared too, not only switched off.
  EXPECT_EQ(Dados().Filter(), QString());
  EXPECT_FALSE(Dados().ControlsDisabled());
  EXPECT_FALSE(TnCursorEspera::Ativo());
  ASSERT_TRUE(registro->nClientDataSet->Locate(QStringLiteral("CODIGOPROTOCOLO"), 12));
  EXPECT_EQ(registro->nClientDataSet->FieldByName(QStringLiteral("USUARIOEXT"))->AsString(), QStringLiteral("João"));
}

}  // namespace

namespace {

// The busy cursor stands while the loops write, and only then: through the
// whole pass that marks every row, and through each establishment's
// withdrawals, but not while the user answers an establishment's dialog.
TEST_F(BaixarProtocoloTeste, TheBusyCursorStandsThroughTheLoopsAndNotWhileTheUserAnswers) {
  ASSERT_EQ(Executar(), QString());
  QList<bool> aoMarcar;
  // The original AfterPost handler is kept and called from the wrapper, so the marks behave as
  // usual while each post is observed.
  const TnClientDataSet::TnEvento depoisDoPost = Dados().AfterPost;
  Dados().AfterPost = [&](TnClientDataSet &d) {
    aoMarcar << TnCursorEspera::Ativo();
    if (depoisDoPost) depoisDoPost(d);
  };
  FProcesso->actMarcarTodasExecute(nullptr);
  // The original handler is restored before the expectations, so the recording wrapper does not
  // outlive this pass.
  Dados().AfterPost = depoisDoPost;
  // One entry per posted row: all seven were marked with the busy cursor standing.
  EXPECT_EQ(aoMarcar, QList<bool>(7, true));
  EXPECT_FALSE(TnCursorEspera::Ativo());

  TnDialogosComPasso dialogos;
  TnDialogos *anterior = nSetDialogos(&dialogos);
  QList<bool> aoPerguntar;
  dialogos.AoMostrarForm = [&] { aoPerguntar << TnCursorEspera::Ativo(); };
  // Answers are consumed in company and establishment order: Rui for 1/1 (protocol 13), João for
  // 2/1 (10, 12 and 15), and Ana Lima for 2/2 (11, 14 and 3000000000).
  for (const char *responsavel : {"Rui", "João", "Ana Lima"})
    dialogos.ResponderCampos(Respostas(QString::fromUtf8(responsavel)));
  QList<bool> aoBaixar;
  // The hook records the cursor state for each statement that updates PROTOCOLO; seven entries
  // mean one update per protocol.
  nDMConexao()->SetAntesDeExecutar([&](const QString &sql) {
    if (sql.startsWith(QLatin1String("update PROTOCOLO"))) aoBaixar << TnCursorEspera::Ativo();
  });
  const QString erro = Gravar();
  // The hook and the dialogs are reset before any expectation, so a failing check cannot leave
  // them installed.
  nDMConexao()->SetAntesDeExecutar(nullptr);
  nSetDialogos(anterior);

  EXPECT_EQ(erro, QString());
  EXPECT_EQ(aoPerguntar, (QList<bool>{false, false, false}));
  EXPECT_EQ(aoBaixar, QList<bool>(7, true));
  EXPECT_FALSE(TnCursorEspera::Ativo());
  EXPECT_TRUE(Codigos().isEmpty());
  // The protocol beyond 32 bits belongs to the last establishment and gets Ana Lima's answers.
  EXPECT_EQ(Baixa(3000000000), QStringLiteral("2|Ana Lima|2026-11-30 16:45|2026-12-01 09:30"));
}

}  // namespace
