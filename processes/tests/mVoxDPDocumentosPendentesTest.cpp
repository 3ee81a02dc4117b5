// "Documentos Pendentes" on the sample office. In March 2026 company 1 (1/1)
// expects types 1 and 3, company 2 types 1, 2 and 3 at 2/1 and at 2/2, each
// on day 1; with no document stored the proposed codes start at 1.
#include "mVoxDPConsultaDocPendente_U.h"
#include "mVoxDPDocumentosPendentes_U.h"
#include "mVoxDocumentosTeste_U.h"
#include "nDBGrid_U.h"
#include "nDialogosTeste_U.h"
#include "nFrmPowerParam_U.h"
#include "nParamsSalvosTeste_U.h"
#include "npqParamItem_U.h"

namespace {

// The save's confirmation question, asked before each save in these tests; Responder answers it.
const QString kPergunta = QStringLiteral("Deseja realmente salvar estes documentos como entregues?");
const QString kSucesso = QStringLiteral("Documentos gravados com sucesso!");
// The field label ResponderCampos uses to fill in the responsible user when the save asks for one.
const QString kResponsavel = QStringLiteral("Usuário Responsável");

class DocumentosPendentesTeste : public TmVoxDocumentosTeste {
 protected:
  void SetUp() override {
    TmVoxDocumentosTeste::SetUp();
    FProcesso = dynamic_cast<TmVoxDPDocumentosPendentes *>(CriarDM(QStringLiteral("TmVoxDPDocumentosPendentes")));
    ASSERT_NE(FProcesso, nullptr);
  }
  // The competence defaults to March 2026, the month whose expected documents the file's opening
  // describes.
  void Carregar(const QString &empresa, const QString &compet = QStringLiteral("03/2026")) {
    FProcesso->npqPowerParam().Param(QStringLiteral("pCompet"))->SetAsString(compet);
    FProcesso->npqPowerParam().Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(empresa);
    FProcesso->Executar();
  }
  TnClientDataSet &Grade() { return FProcesso->nClientDataSet(); }
  // The rows, "code|company/establishment|type|received".
  QStringList Linhas() {
    QStringList linhas;
    TnClientDataSet cursor;
    cursor.CloneCursor(&Grade(), false);
    for (cursor.First(); !cursor.Eof(); cursor.Next())
      linhas << QStringLiteral("%1|%2/%3|%4|%5")
                    .arg(cursor.FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsString(),
                         cursor.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsString(),
                         cursor.FieldByName(QStringLiteral("CODIGOESTAB"))->AsString(),
                         cursor.FieldByName(QStringLiteral("CODIGOTIPODOC"))->AsString(),
                         cursor.FieldByName(QStringLiteral("RECEBIDO"))->AsString());
    return linhas;
  }
  void IrPara(qint64 codigo) { ASSERT_TRUE(Grade().Locate(QStringLiteral("CODIGODOCUMENTO"), codigo)); }
  // Each call switches the mark of the row it stands on, so Marcar({1, 1}) leaves row 1 as it was.
  void Marcar(std::initializer_list<qint64> codigos) {
    for (qint64 codigo : codigos) {
      IrPara(codigo);
      FProcesso->actMarcarExecute(nullptr);
    }
  }
  // Returns the exception text of a failed save, or an empty string when it succeeds.
  QString Gravar() { return ErroDe([&] { FProcesso->actGravarExecute(nullptr); }); }
  // The stored movements, "document|seq|local|date|observation|user|responsible|origin".
  QStringList Movimentos() {
    std::unique_ptr<TnClientDataSet> dados = ExecutarSQL(QStringLiteral(
        "select CODIGODOCEMP, SEQDOCEMP, TIPOLOCAL, DATALCTOPRO, OBSERVACAO, CODIGOUSUARIO, CODIGOUSUARIORESP, "
        "ORIGEMDADO, DATAHORA from PROTOCOLODOCMOVIMENTO order by CODIGODOCEMP"));
    QStringList linhas;
    for (dados->First(); !dados->Eof(); dados->Next()) {
      QStringList valores;
      for (const char *campo : {"CODIGODOCEMP", "SEQDOCEMP", "TIPOLOCAL", "DATALCTOPRO", "OBSERVACAO", "CODIGOUSUARIO",
                                "CODIGOUSUARIORESP", "ORIGEMDADO"}) {
        const TnField *f = dados->FieldByName(QLatin1String(campo));
        // Nulls appear as "<nulo>" so they can be told apart from an empty string.
        valores << (f->IsNull() ? QStringLiteral("<nulo>") : f->AsString());
      }
      EXPECT_FALSE(dados->FieldByName(QStringLiteral("DATAHORA"))->IsNull());
      linhas << valores.join(u'|');
    }
    return linhas;
  }

  TnDialogosTeste FDialogos;
  TnParamsSalvosTeste FParams;
  TmVoxDPDocumentosPendentes *FProcesso = nullptr;
};

TEST_F(DocumentosPendentesTeste, TheListComesFromTheConsultationAndHandRowsTakeTheNextCode) {
  // Company 1 expects types 1 and 3, so the rows get codes 1 and 2 and are unmarked (RECEBIDO 0).
  Carregar(QStringLiteral("1"));
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1|1|0", "2|1/1|3|0"}));
  EXPECT_FALSE(Grade().FieldByName(QStringLiteral("CODIGOEMPRESA"))->Visible());
  EXPECT_FALSE(FProcesso->TemAlteracao());
  EXPECT_EQ(FProcesso->UltimoDoc(), 2);
  Grade().Append();
  // UltimoDoc is 2, so a row added by hand proposes 3, and adding it counts as a change.
  EXPECT_EQ(Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt(), 3);
  EXPECT_TRUE(FProcesso->TemAlteracao());
  Grade().Cancel();

  Carregar(QStringLiteral("1-2"));
  EXPECT_TRUE(Grade().FieldByName(QStringLiteral("CODIGOEMPRESA"))->Visible());
  EXPECT_TRUE(Grade().FieldByName(QStringLiteral("CODIGOESTAB"))->Visible());
  // 2 rows for company 1, plus 3 each for 2/1 and 2/2, makes 8.
  EXPECT_EQ(Grade().RecordCount(), 8);
}

TEST_F(DocumentosPendentesTeste, AnEmptyListNumbersHandRowsFromTheNextFreeCode) {
  // Document 40 is already stored, so even with April's list empty the next hand row takes 41, not
  // 1.
  NovoDocumento(40, 1, 1, 1, QDate(2026, 4, 3));
  Carregar(QStringLiteral("1"), QStringLiteral("04/2026"));
  EXPECT_EQ(Grade().RecordCount(), 0);
  Grade().Append();
  EXPECT_EQ(Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt(), 41);
}

TEST_F(DocumentosPendentesTeste, MarkingSwitchesOneRowOrEveryRow) {
  Carregar(QStringLiteral("2"));
  Marcar({1, 1});
  EXPECT_EQ(Linhas().first(), QStringLiteral("1|2/1|1|0"));
  Marcar({2});
  // Marking every row switches each mark rather than setting it: row 1 was unmarked and becomes 1,
  // row 2 was marked and becomes 0.
  FProcesso->actMarcarTodasExecute(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1|1|1", "2|2/1|2|0", "3|2/1|3|1", "4|2/2|1|1", "5|2/2|2|1", "6|2/2|3|1"}));
  IrPara(1);
  // Switching a mark also sets ALTERUSER on the row.
  EXPECT_EQ(Grade().FieldByName(QStringLiteral("ALTERUSER"))->AsInteger(), 1);
  EXPECT_TRUE(FProcesso->TemAlteracao());
}

TEST_F(DocumentosPendentesTeste, SavingTheMarkedRowsWritesDocumentAndFirstMovement) {
  Carregar(QStringLiteral("2"));
  Marcar({2, 5});
  // Three answers in order: yes to the question, "2" as the responsible user, and the
  // acknowledgement of the success message.
  FDialogos->Responder(0);
  FDialogos->ResponderCampos({{kResponsavel, QStringLiteral("2")}});
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(FDialogos->Textos(),
            (QStringList{kPergunta, QStringLiteral("Informe o código do usuário responsável pelo documento!"), kSucesso}));
  // Both type-2 documents, 2 at 2/1 and 5 at 2/2, are stored with day 1 of the competence.
  EXPECT_EQ(Documentos(), (QStringList{"2|2/1|2|2026-03-01|", "5|2/2|2|2026-03-01|"}));
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("ARQUIVADO = '0' and ORIGEMDADO is null and "
                                                                      "DESCRDOCEMP = 'Folha de Pagamento e Recibos'")),
            2);
  const QString usuario = QString::number(nDMConexao()->CodigoUsuario());
  // Each stored document gets movement 1, with the session's user, responsible 2 and origin 2.
  EXPECT_EQ(Movimentos(),
            (QStringList{"2|1|1|01/03/2026|Documento recebido em: 01/03/2026|" + usuario + "|2|2",
                         "5|1|1|01/03/2026|Documento recebido em: 01/03/2026|" + usuario + "|2|2"}));
  // Saved rows leave the list; the four unmarked ones stay, unmarked.
  EXPECT_EQ(Linhas(), (QStringList{"1|2/1|1|0", "3|2/1|3|0", "4|2/2|1|0", "6|2/2|3|0"}));
  EXPECT_FALSE(FProcesso->TemAlteracao());

  // The consultation no longer expects them.
  auto *consulta = dynamic_cast<TmVoxDPConsultaDocPendente *>(CriarDM(QStringLiteral("TmVoxDPConsultaDocPendente")));
  consulta->npqPowerParam().Param(QStringLiteral("pCompet"))->SetAsString(QStringLiteral("03/2026"));
  consulta->npqPowerParam().Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(QStringLiteral("2"));
  consulta->Executar();
  // Company 2 expected 6 documents; with 2 received, 4 remain.
  EXPECT_EQ(consulta->nClientDataSet().RecordCount(), 4);
}

TEST_F(DocumentosPendentesTeste, AListSortedByTheUserSavesTheMarkedRowsAndKeepsTheOthersInItsOrder) {
  Carregar(QStringLiteral("2"));
  // Sorted by document type, the rows no longer follow code order.
  Grade().SetIndexFieldNames(QStringLiteral("CODIGOTIPODOC"));
  Marcar({6, 1, 3});
  FDialogos->Responder(0);
  // Cancelling the responsible dialog does not stop the save.
  FDialogos->Cancelar();
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(Documentos(), (QStringList{"1|2/1|1|2026-03-01|", "3|2/1|3|2026-03-01|", "6|2/2|3|2026-03-01|"}));
  ASSERT_EQ(Movimentos().size(), 3);
  // The remaining rows keep the type order, and the cursor ends on the first of them.
  EXPECT_EQ(Linhas(), (QStringList{"4|2/2|1|0", "2|2/1|2|0", "5|2/2|2|0"}));
  EXPECT_EQ(Grade().RecNo(), 1);
}

TEST_F(DocumentosPendentesTeste, ACancelledResponsibleDialogStoresNoResponsible) {
  Carregar(QStringLiteral("1"));
  Marcar({1});
  FDialogos->Responder(0);
  FDialogos->Cancelar();
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  ASSERT_EQ(Movimentos().size(), 1);
  // The cancelled dialog leaves the responsible user null, which shows just before origin 2.
  EXPECT_TRUE(Movimentos().first().contains(QStringLiteral("|<nulo>|2")));
}

TEST_F(DocumentosPendentesTeste, NothingMarkedOrNoWritesNothing) {
  Carregar(QStringLiteral("1"));
  // Answering 1 to the question stops the save without an error.
  FDialogos->Responder(1);
  EXPECT_EQ(Gravar(), QString());
  FDialogos->Responder(0);
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  // With nothing marked, the second save asks no responsible user, shows success, and stores
  // nothing.
  EXPECT_EQ(FDialogos->Textos(), (QStringList{kPergunta, kPergunta, kSucesso}));
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP")), 0);
  EXPECT_EQ(Grade().RecordCount(), 2);
}

TEST_F(DocumentosPendentesTeste, ATakenCodeRollsTheWholeSaveBackAndKeepsTheList) {
  Carregar(QStringLiteral("2"));
  // Row 1 is free, so only code 4 clashes, and still nothing from this save is kept.
  Marcar({1, 4});
  // Someone else stored a document under code 4 since the list was read.
  NovoDocumento(4, 4, 1, 1, QDate(2025, 1, 1));
  FDialogos->Responder(0);
  FDialogos->ResponderCampos({{kResponsavel, QStringLiteral("1")}});
  const QString erro = Gravar();
  // The error begins with the cancellation prefix; what follows depends on the database, so only
  // the prefix is compared.
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Operação cancelada! Não foi possível efetuar a operação!\r\n"))) 
      << erro.toStdString();
  // The failed save leaves no transaction open.
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Documentos(), QStringList{"4|1/1|4|2025-01-01|"});
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 0);
  // The list and its marks stay as they were, so the user can change them and save again.
  EXPECT_EQ(Grade().RecordCount(), 6);
  EXPECT_TRUE(FProcesso->TemAlteracao());
}

TEST_F(DocumentosPendentesTeste, MarkedRowsAreCheckedBeforeAnythingIsWritten) {
  Carregar(QStringLiteral("1"));
  // A row added by hand without its establishment.
  Grade().Append();
  // The hand row takes code 3 and has no establishment.
  Grade().FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(1);
  Grade().FieldByName(QStringLiteral("CODIGOTIPODOC"))->SetAsInteger(4);
  Grade().FieldByName(QStringLiteral("DATALCTO"))->SetAsDate(QDate(2026, 3, 7));
  Grade().FieldByName(QStringLiteral("DESCRDOCEMP"))->SetAsString(QStringLiteral("Extrato d'água"));
  Grade().Post();
  Marcar({3});
  FDialogos->Responder(0);
  // The check runs after the question is answered and before the responsible user is asked; the
  // cursor stays on the row it names.
  EXPECT_EQ(Gravar(), QStringLiteral("Informe a empresa, a filial, o tipo e a data do documento 3!"));
  EXPECT_EQ(Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt(), 3);

  IrPara(3);
  Grade().Edit();
  Grade().FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(1);
  // 51 characters, one over the 50-character limit the message states.
  Grade().FieldByName(QStringLiteral("DESCRDOCEMP"))->SetAsString(QString(51, u'x'));
  Grade().Post();
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QStringLiteral("A descrição do documento 3 não pode ter mais de 50 caracteres!"));

  // A responsible user that is no code.
  Grade().Edit();
  Grade().FieldByName(QStringLiteral("DESCRDOCEMP"))->SetAsString(QStringLiteral("Extrato d'água"));
  Grade().Post();
  FDialogos->Responder(0);
  FDialogos->ResponderCampos({{kResponsavel, QStringLiteral("abc")}});
  // The responsible code is checked after it is typed and before anything is written.
  EXPECT_EQ(Gravar(), QStringLiteral("Usuário responsável inválido: informe o código de um usuário."));
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP")), 0);
  EXPECT_FALSE(nDMConexao()->EmTransacao());

  // Mended, the typed description is stored as typed.
  FDialogos->Responder(0);
  FDialogos->ResponderCampos({{kResponsavel, QString()}});
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(Valor(QStringLiteral("select DESCRDOCEMP from PROTOCOLODOCEMP where CODIGODOCEMP = 3")).toString(),
            QStringLiteral("Extrato d'água"));
  EXPECT_EQ(Movimentos(), QStringList{"3|1|1|07/03/2026|Documento recebido em: 07/03/2026|" +
                                      QString::number(nDMConexao()->CodigoUsuario()) + "|<nulo>|2"});
}

// Another screen listed the same month (for company 2 alone, so its codes
// differ) and received a document; this screen's save, still listing it as
// missing, is refused whole, naming it, round after round, until the list is
// read again. The other user saves on a connection of his own.
TEST_F(DocumentosPendentesTeste, ADocumentAnotherScreenReceivedMeanwhileRefusesTheWholeSaveNamingIt) {
  // The session's user is entered as the responsible user in every save below.
  const QString usuario = QString::number(nDMConexao()->CodigoUsuario());
  // The code this screen shows for company 2's document of that
  // establishment and type.
  const auto codigoDe = [&](int estab, int tipo) -> qint64 {
    TnClientDataSet cursor;
    cursor.CloneCursor(&Grade(), false);
    for (cursor.First(); !cursor.Eof(); cursor.Next())
      if (cursor.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger() == 2 &&
          cursor.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger() == estab &&
          cursor.FieldByName(QStringLiteral("CODIGOTIPODOC"))->AsInteger() == tipo)
        return cursor.FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt();
    return 0;
  };
  // The (establishment, type) pairs the other user receives, one per round; the trace shows them
  // as 11, 22 and 13.
  const std::pair<int, int> recebidos[] = {{1, 1}, {2, 2}, {1, 3}};
  qint64 deles = 1000;
  // Each round lists one document fewer than the round before: 8, then 7, then 6.
  int listados = 8;
  for (const auto &[estab, tipo] : recebidos) {
    SCOPED_TRACE(estab * 10 + tipo);
    Carregar(QStringLiteral("1-2"));
    ASSERT_EQ(Grade().RecordCount(), listados--);
    FProcesso->actMarcarTodasExecute(nullptr);
    const qint64 codigo = codigoDe(estab, tipo);
    ASSERT_GT(codigo, 0);
    const QStringList tela = Linhas();

    // The other user saves the document as his screen does: document and
    // first movement, in one transaction.
    auto outro = OutraConexao();
    outro->StartTransaction();
    outro->Executar(QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, "
                                   "CODIGOESTAB, DATALCTOPRO, DESCRDOCEMP, ARQUIVADO) values (:c, :t, 2, :s, "
                                   "'2026-03-01', 'Recebido na outra tela', '0')"),
                    {++deles, tipo, estab});
    outro->Executar(QStringLiteral("insert into PROTOCOLODOCMOVIMENTO (CODIGODOCEMP, SEQDOCEMP, TIPOLOCAL, "
                                   "ORIGEMDADO) values (:c, 1, '1', 2)"),
                    {deles});
    outro->Commit();
    outro.reset();
    const QStringList antes = Documentos();

    Grade().Last();
    FDialogos->Responder(0);
    FDialogos->ResponderCampos({{kResponsavel, usuario}});
    // Every row is marked, but the whole save is refused, and the message gives this screen's code
    // and the other user's.
    EXPECT_EQ(Gravar(), QStringLiteral("Operação cancelada! Não foi possível efetuar a operação!\r\nO documento %1 "
                                       "(empresa 2, filial %2, tipo %3, data 01/03/2026) já está gravado com o "
                                       "código %4. Liste os documentos pendentes novamente.")
                            .arg(codigo)
                            .arg(estab)
                            .arg(tipo)
                            .arg(deles));
    EXPECT_FALSE(nDMConexao()->EmTransacao());
    EXPECT_EQ(Documentos(), antes);
    // Each stored document still has one movement, so the refused save wrote neither table.
    EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO")), Contar(QStringLiteral("PROTOCOLODOCEMP")));
    // The list stays as it was, on the refused row.
    EXPECT_EQ(Linhas(), tela);
    EXPECT_EQ(Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt(), codigo);
    EXPECT_TRUE(FProcesso->TemAlteracao());
  }

  // Read again, the list leaves out what the other user received, and the
  // save takes the rest: each document once.
  FProcesso->actCancelarExecute(nullptr);
  Carregar(QStringLiteral("1-2"));
  EXPECT_EQ(Grade().RecordCount(), 5);
  FProcesso->actMarcarTodasExecute(nullptr);
  FDialogos->Responder(0);
  FDialogos->ResponderCampos({{kResponsavel, usuario}});
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  // The 3 stored by the other user plus the 5 saved here make 8, with no company, establishment,
  // type and date stored twice.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP")), 8);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from (select CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPODOC, "
                                 "DATALCTOPRO from PROTOCOLODOCEMP group by CODIGOEMPRESA, CODIGOESTAB, "
                                 "CODIGOTIPODOC, DATALCTOPRO having count(*) > 1) d"))
                .toInt(),
            0);
}

// What a save would store twice itself is refused before anything is
// written, and said so: no other user is involved. A document stored
// before the list was read is refused inside the transaction.
TEST_F(DocumentosPendentesTeste, TwoMarkedRowsOfOneDocumentOrOneCodeAreRefusedAsThisSavesOwn) {
  // Document 40, of type 4 dated 7 Mar, is stored before the list is read; the list itself expects
  // types 1 and 3 on 1 Mar.
  NovoDocumento(40, 4, 1, 1, QDate(2026, 3, 7));
  Carregar(QStringLiteral("1"));
  // A row typed by hand for a listed document.
  const auto aMao = [&](int tipo, const QDate &data) {
    Grade().Append();
    Grade().FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(1);
    Grade().FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(1);
    Grade().FieldByName(QStringLiteral("CODIGOTIPODOC"))->SetAsInteger(tipo);
    Grade().FieldByName(QStringLiteral("DATALCTO"))->SetAsDate(data);
    Grade().Post();
  };
  // The list proposes 41 and 42, the hand row takes 43.
  aMao(3, QDate(2026, 3, 1));
  Marcar({41, 42, 43});
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QStringLiteral("O documento 43 (empresa 1, filial 1, tipo 3, data 01/03/2026) repete o "
                                     "documento 42, marcado nesta mesma gravação: desmarque um dos dois!"));
  // The cursor stands on the repeating row after the refusal.
  EXPECT_EQ(Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt(), 43);

  // The hand row typed over with the code of a listed one.
  Grade().Edit();
  // Now the keys differ (20 Mar) but the code is 41, equal to the listed row 41.
  Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->SetAsInteger(41);
  Grade().FieldByName(QStringLiteral("DATALCTO"))->SetAsDate(QDate(2026, 3, 20));
  Grade().Post();
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QStringLiteral("O código 41 está em mais de um documento marcado: informe outro código!"));
  // Only the two questions appear: both refusals come before the responsible user is asked.
  EXPECT_EQ(FDialogos->Textos(), (QStringList{kPergunta, kPergunta}));

  // A hand row of a document stored before the list was read.
  Grade().Edit();
  // Code 43 is free, but the keys match document 40, which is stored; only the database check
  // inside the transaction finds this.
  Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->SetAsInteger(43);
  Grade().FieldByName(QStringLiteral("CODIGOTIPODOC"))->SetAsInteger(4);
  Grade().FieldByName(QStringLiteral("DATALCTO"))->SetAsDate(QDate(2026, 3, 7));
  Grade().Post();
  // The cursor is moved off the row, and the refusal brings it back to 43.
  IrPara(41);
  FDialogos->Responder(0);
  FDialogos->ResponderCampos({{kResponsavel, QStringLiteral("1")}});
  EXPECT_EQ(Gravar(), QStringLiteral("Operação cancelada! Não foi possível efetuar a operação!\r\nO documento 43 "
                                     "(empresa 1, filial 1, tipo 4, data 07/03/2026) já está gravado com o código "
                                     "40. Liste os documentos pendentes novamente."));
  EXPECT_EQ(Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt(), 43);
  EXPECT_EQ(Documentos(), QStringList{"40|1/1|4|2026-03-07|"});
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 0);
}

// A marked row is never stored as document 0, negative or past the codes'
// width, whatever the cell holds; the message names its line.
TEST_F(DocumentosPendentesTeste, AMarkedRowWithoutAValidCodeIsRefusedBeforeAnythingIsWritten) {
  Carregar(QStringLiteral("2"));
  Marcar({1, 3});
  IrPara(3);
  // Each of these values is refused: empty, zero, negative, and one past 9999999999.
  for (const QVariant &codigo : {QVariant(), QVariant(0), QVariant(-5), QVariant(Q_INT64_C(10000000000))}) {
    SCOPED_TRACE(codigo.toString().toStdString());
    // Row 3 is the third marked row; the cursor goes to the first row before the save, and the
    // refusal brings it back to row 3.
    Grade().SetRecNo(3);
    Grade().Edit();
    Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->SetValue(codigo);
    Grade().Post();
    Grade().First();
    FDialogos->Responder(0);
    EXPECT_EQ(Gravar(), QStringLiteral("Informe um código de 1 a 9999999999 para o documento da linha 3!"));
    EXPECT_EQ(Grade().RecNo(), 3);
    EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP")), 0);
    EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 0);
    EXPECT_FALSE(nDMConexao()->EmTransacao());
  }
  // The highest code a document takes is stored.
  Grade().Edit();
  // 9999999999 is the top of the stated range and is accepted.
  Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->SetAsInteger(Q_INT64_C(9999999999));
  Grade().Post();
  FDialogos->Responder(0);
  FDialogos->ResponderCampos({{kResponsavel, QStringLiteral("1")}});
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(Documentos(), (QStringList{"1|2/1|1|2026-03-01|", "9999999999|2/1|3|2026-03-01|"}));
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PROTOCOLODOCMOVIMENTO where CODIGODOCEMP = 9999999999")).toInt(),
            1);
}

// Codes past 32 bits: the next free one after 4294967295 is 4294967296,
// which a 32-bit integer wraps to 0 and a signed one cannot hold at all.
TEST_F(DocumentosPendentesTeste, CodesPast32BitsAreKeptExactlyThroughListAndSave) {
  // The highest stored code is 4294967295, the largest unsigned 32-bit value, so the list proposes
  // 4294967296 and 4294967297.
  NovoDocumento(Q_INT64_C(4294967295), 4, 1, 1, QDate(2025, 1, 10));
  Carregar(QStringLiteral("1"));
  EXPECT_EQ(Linhas(), (QStringList{"4294967296|1/1|1|0", "4294967297|1/1|3|0"}));
  EXPECT_EQ(FProcesso->UltimoDoc(), Q_INT64_C(4294967297));
  Grade().Append();
  EXPECT_EQ(Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt(), Q_INT64_C(4294967298));
  Grade().FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(1);
  Grade().FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(1);
  Grade().FieldByName(QStringLiteral("CODIGOTIPODOC"))->SetAsInteger(4);
  Grade().FieldByName(QStringLiteral("DATALCTO"))->SetAsDate(QDate(2026, 3, 9));
  Grade().Post();
  // The two proposed rows and the hand row 4294967298 are all marked.
  FProcesso->actMarcarTodasExecute(nullptr);
  FDialogos->Responder(0);
  FDialogos->ResponderCampos({{kResponsavel, QStringLiteral("1")}});
  FDialogos->Responder(0);
  EXPECT_EQ(Gravar(), QString());
  EXPECT_EQ(
      Documentos(QStringLiteral("CODIGODOCEMP > 4294967295")),
      (QStringList{"4294967296|1/1|1|2026-03-01|", "4294967297|1/1|3|2026-03-01|", "4294967298|1/1|4|2026-03-09|"}));
  // Joining the movements to the documents shows that each movement was stored under its
  // document's full 64-bit code.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PROTOCOLODOCMOVIMENTO m join PROTOCOLODOCEMP d on "
                                 "d.CODIGODOCEMP = m.CODIGODOCEMP where m.CODIGODOCEMP between 4294967296 and "
                                 "4294967298"))
                .toInt(),
            3);

  // An empty list numbers the hand rows from the next free code too.
  Carregar(QStringLiteral("1"));
  EXPECT_EQ(Grade().RecordCount(), 0);
  Grade().Append();
  // The next free code follows 4294967298, the highest code now stored.
  EXPECT_EQ(Grade().FieldByName(QStringLiteral("CODIGODOCUMENTO"))->AsLargeInt(), Q_INT64_C(4294967299));
  Grade().Cancel();
}

TEST_F(DocumentosPendentesTeste, ACompetenceThatIsNoMonthIsRefused) {
  Carregar(QStringLiteral("1"));
  // Month 13 is not a month; the run is refused before the list is touched.
  FProcesso->npqPowerParam().Param(QStringLiteral("pCompet"))->SetAsString(QStringLiteral("13/2026"));
  EXPECT_EQ(ErroDe([&] { FProcesso->Executar(); }), QStringLiteral("Competência inválida!"));
  // The two rows of the previous run stay.
  EXPECT_EQ(Grade().RecordCount(), 2);
}

TEST_F(DocumentosPendentesTeste, CancelarListsTheDocumentsAgain) {
  Carregar(QStringLiteral("1"));
  Marcar({1});
  // Cancelar reads the list again, so the mark on row 1 is gone and no change is pending.
  FProcesso->actCancelarExecute(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"1|1/1|1|0", "2|1/1|3|0"}));
  EXPECT_FALSE(FProcesso->TemAlteracao());
}

}  // namespace
