// Archiving documents on the sample office: box 1 belongs to establishment
// 2/1 and holds envelope 1; the tests add envelopes 2..4 (the box's highest
// is then 4) and documents of types 1 "Guias de Impostos" (own envelope),
// 3 and 4 (shared envelope).
#include <QRegularExpression>
#include <memory>

#include "mVoxDPArquivarDocs_U.h"
#include "mVoxPkTeste_U.h"
#include "nDialogosTeste_U.h"
#include "nFrmCadastro_U.h"
#include "nModalTeste_U.h"
#include "nMsgTreeNode_U.h"
#include "nMsgTree_U.h"
#include "nParamsSalvosTeste_U.h"
#include "npqParamItem_U.h"

namespace {

using St = TmVoxDPArquivarDocs;

// Fixture for the archiving screen TmVoxDPArquivarDocs. Each test builds on the same fixture data.
// Helpers load the screen with parameters, read the grid as text lines, and count what a save
// wrote to the archive, movement and envelope tables.
class ArquivarDocsTeste : public TmVoxCadastroTeste {
 protected:
  // The base SetUp runs first, so the sample office with box 1 and its envelope 1 exists before
  // the envelopes and documents below are added to it.
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    // Envelopes 2, 3 and 4 raise the box's highest envelope to 4. Every proposal checked in the
    // tests starts from that: type 1 gets 5 and the shared types 3 and 4 get 6.
    for (int envelope : {2, 3, 4})
      ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCENVELOPE (CODIGOCAIXA, CODIGOENVELOPE, "
                                       "DESCRENVELOPE) values (1, :e, 'Antigo')"),
                        {envelope});
    Documento(201, 1, QDate(2026, 3, 1));
    Documento(202, 1, QDate(2026, 3, 5));
    Documento(203, 3, QDate(2026, 3, 31));
    Documento(204, 4, QDate(2026, 4, 2));
    Documento(205, 1, QDate(2026, 3, 2), 2, 2);  // another establishment
    // The screen is created by its class name. If the cast fails, FProcesso stays null and the
    // ASSERT ends SetUp, so no test body runs on a null screen.
    FProcesso = dynamic_cast<TmVoxDPArquivarDocs *>(CriarDM(QStringLiteral("TmVoxDPArquivarDocs")));
    ASSERT_NE(FProcesso, nullptr);
  }
  // Every document starts unfiled (ARQUIVADO '0') and is described as "Documento <code>". It
  // defaults to establishment 2/1, the one box 1 belongs to.
  static void Documento(qint64 codigo, int tipo, QDate data, int empresa = 2, int estab = 1) {
    ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, "
                                     "CODIGOESTAB, DATALCTOPRO, DESCRDOCEMP, ARQUIVADO) values (:c, :t, :e, :f, :d, "
                                     ":s, '0')"),
                      {codigo, tipo, empresa, estab, data, QStringLiteral("Documento %1").arg(codigo)});
  }
  // Sets a screen parameter as text. Parameters set here persist across later Carregar calls,
  // which change only the box and the filed-only flag.
  void Param(const QString &nome, const QString &valor) { FProcesso->npqPowerParam().Param(nome)->SetAsString(valor); }
  // Loads the grid as the user would. The parameters are validated first, so a missing box is
  // asked about before the run. The defaults are box 1 with the filed-only flag "0", meaning filed
  // and unfiled rows together.
  void Carregar(const QString &caixa = QStringLiteral("1"), const QString &somente = QStringLiteral("0")) {
    Param(QStringLiteral("pCodigoCaixaPro"), caixa);
    Param(QStringLiteral("pSomenteArq"), somente);
    FProcesso->ValidarDado();
    FProcesso->Executar();
  }
  TnClientDataSet &Grade() { return FProcesso->nClientDataSet(); }
  TnField *Campo(const char *nome) { return Grade().FieldByName(QString::fromLatin1(nome)); }
  // The rows as the grid holds them: "document|envelope|status".
  QStringList Linhas() {
    // Reads the rows in the grid's current order, so reordering or adding rows shows up in the
    // expected lists.
    return TmVoxCadastroTeste::Linhas(
        Grade(), {QStringLiteral("CODIGODOCEMP"), QStringLiteral("CodigoEnvelope"), QStringLiteral("Status")});
  }
  // Positions the grid's cursor on a document. The marking actions and Edit/Delete calls that
  // follow act on that row.
  void IrPara(qint64 documento) { ASSERT_TRUE(Grade().Locate(QStringLiteral("CODIGODOCEMP"), documento)); }
  // Returns the stored ARQUIVADO flag as text, "1" for filed and "0" for not filed.
  QString Arquivado(qint64 documento) {
    return Valor(QStringLiteral("select ARQUIVADO from PROTOCOLODOCEMP where CODIGODOCEMP = :c"), {documento})
        .toString();
  }
  // Counts the document's archiving lines, which tie it to a box and an envelope.
  int Arquivos(qint64 documento) {
    return Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGODOCEMP = %1").arg(documento));
  }
  // Counts every movement of the document, whichever part of the program wrote it.
  int Movimentos(qint64 documento) {
    return Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO"), QStringLiteral("CODIGODOCEMP = %1").arg(documento));
  }
  // Collects only the root texts of the screen's message tree, which is where a save reports the
  // rows it skipped.
  QStringList Mensagens() {
    QStringList textos;
    for (const TnMsgTreeNode *no : FProcesso->MsgTreeLista().Raizes()) textos << no->Texto();
    return textos;
  }
  // Files the listed documents through the screen, answering the shared
  // envelope's description.
  void ArquivarTodos(const QString &descricaoComum) {
    // Marking all turns every unfiled row to "to file". The two queued answers are consumed in
    // order during the save: "OK" acknowledges the notice that envelope 6 is not registered, and
    // the text answers the request for its description.
    FProcesso->actMarcarTodasExecute(nullptr);
    FDialogos->ResponderTexto(QStringLiteral("OK"));
    FDialogos->ResponderTexto(descricaoComum);
    FProcesso->actGravarExecute(nullptr);
  }

  TnParamsSalvosTeste FParams;
  // Queues the answers that dialogs will receive and records the texts they showed, for the
  // assertions on Textos().
  TnDialogosTeste FDialogos;
  TmVoxDPArquivarDocs *FProcesso = nullptr;
};

// Status 2 is "not filed". Documents 201 and 202 (type 1) take envelope 5. Documents 203 and 204
// (types 3 and 4) share envelope 6. Document 205 is absent because its establishment is not the
// box's.
TEST_F(ArquivarDocsTeste, TypesWithTheirOwnEnvelopeAndTheSharedOneAreProposedAfterTheBoxsHighest) {
  Carregar();
  EXPECT_EQ(Linhas(), (QStringList{"201|5|2", "202|5|2", "203|6|2", "204|6|2"}));
  // Only the own envelope gets a proposed description, taken from its type's name. Envelope 6 has
  // none, which is why the save later has to ask for one.
  EXPECT_EQ(FProcesso->ListaEnvelopes(), (QMap<int, QString>{{5, QStringLiteral("Guias de Impostos")}}));
  // Loading alone marks nothing, so the screen reports no pending change.
  EXPECT_FALSE(FProcesso->TemAlteracao());
}

TEST_F(ArquivarDocsTeste, SavingFilesEveryMarkedDocumentWithItsFlagAndMovementAndCreatesEachEnvelopeOnce) {
  Carregar();
  ArquivarTodos(QStringLiteral("Diversos"));
  // The user is asked exactly once, only for envelope 6. Envelope 5 is created with its proposed
  // description without a question.
  EXPECT_EQ(FDialogos->Textos(), (QStringList{QStringLiteral("Envelope 6 não cadastrado para caixa 1!"),
                                              QStringLiteral("Informe uma descrição para o novo envelope")}));
  EXPECT_EQ(Valor(QStringLiteral("select DESCRENVELOPE from PROTOCOLODOCENVELOPE where CODIGOCAIXA = 1 and "
                                 "CODIGOENVELOPE = 5"))
                .toString(),
            QStringLiteral("Guias de Impostos"));
  EXPECT_EQ(Valor(QStringLiteral("select DESCRENVELOPE from PROTOCOLODOCENVELOPE where CODIGOCAIXA = 1 and "
                                 "CODIGOENVELOPE = 6"))
                .toString(),
            QStringLiteral("Diversos"));
  // Each filed document gets its flag, exactly one archiving line and exactly one movement.
  for (qint64 documento : {201, 202, 203, 204}) {
    SCOPED_TRACE(documento);
    EXPECT_EQ(Arquivado(documento), QStringLiteral("1"));
    EXPECT_EQ(Arquivos(documento), 1);
    EXPECT_EQ(Movimentos(documento), 1);
  }
  // Both type-1 documents share the single envelope 5 created by this save.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGOCAIXA = 1 and CODIGOENVELOPE = 5 "
                                                                         "and CODIGODOCEMP in (201, 202)")),
            2);
  std::unique_ptr<TnClientDataSet> mov =
      ExecutarSQL(QStringLiteral("select SEQDOCEMP, OBSERVACAO, TIPOLOCAL, DATALCTOPRO, ORIGEMDADO, CODIGOUSUARIO from "
                                 "PROTOCOLODOCMOVIMENTO where CODIGODOCEMP = 203"));
  // The movement is the document's first, so its sequence is 1. Its observation carries a
  // date-time stamp, so the check uses a pattern instead of fixed text.
  EXPECT_EQ(mov->FieldByName(QStringLiteral("SEQDOCEMP"))->AsInteger(), 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Arquivado em \d\d/\d\d/\d{4} \d\d:\d\d:\d\d  -  Caixa 1$)"))
                  .match(mov->FieldByName(QStringLiteral("OBSERVACAO"))->AsString())
                  .hasMatch())
      << mov->FieldByName(QStringLiteral("OBSERVACAO"))->AsString().toStdString();
  EXPECT_EQ(mov->FieldByName(QStringLiteral("TIPOLOCAL"))->AsString(), QStringLiteral("1"));
  // The movement's date is the document's own date (2026-03-31 for 203), not the day of the save.
  EXPECT_EQ(mov->FieldByName(QStringLiteral("DATALCTOPRO"))->AsDate(), QDate(2026, 3, 31));
  EXPECT_EQ(mov->FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger(), 2);
  EXPECT_EQ(mov->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger(), nDMConexao()->CodigoUsuario());
  // Reloaded from the database: all filed now.
  EXPECT_EQ(Linhas(), (QStringList{"201|5|1", "202|5|1", "203|6|1", "204|6|1"}));
  // Document 205 was never listed, so the save left it untouched.
  EXPECT_EQ(Arquivado(205), QStringLiteral("0"));
}

TEST_F(ArquivarDocsTeste, OnlyFiledListsTheBoxsDocumentsAlone) {
  Carregar();
  ArquivarTodos(QStringLiteral("Diversos"));
  // Document 206 is added after the save, so it stays unfiled while the others are filed.
  Documento(206, 4, QDate(2026, 5, 1));
  // With the filed-only flag "1", only the four filed rows appear and 206 is left out.
  Carregar(QStringLiteral("1"), QStringLiteral("1"));
  EXPECT_EQ(Linhas(), (QStringList{"201|5|1", "202|5|1", "203|6|1", "204|6|1"}));
  Carregar(QStringLiteral("1"), QStringLiteral("0"));
  // With the flag "0", the list has 5 rows: the 4 filed ones plus 206.
  EXPECT_EQ(Linhas().size(), 5);
  // An envelope filter narrows the filed part only.
  Param(QStringLiteral("pCodigoEnvelope"), QStringLiteral("6"));
  Carregar(QStringLiteral("1"), QStringLiteral("0"));
  // The filter keeps only envelope 6's filed rows, 203 and 204. Document 206 still appears,
  // proposed at 7: the box's highest envelope is now 6, and no type-1 row is unfiled, so the
  // shared envelope takes the next number.
  EXPECT_EQ(Linhas(), (QStringList{"203|6|1", "204|6|1", "206|7|2"}));
}

TEST_F(ArquivarDocsTeste, DateFilterWithoutAnEndReachesTodayAndKeepsTheFirstDay) {
  // With a start date and no end date, the range reaches today. Document 201, dated exactly on the
  // start day, stays in, which gives 4 rows.
  Param(QStringLiteral("pDataInicial"), QStringLiteral("01/03/2026"));
  Carregar();
  EXPECT_EQ(Linhas().size(), 4);
  Param(QStringLiteral("pDataFinal"), QStringLiteral("31/03/2026"));
  Carregar();
  // The end date 31/03/2026 includes 203, dated that day, and drops 204 (2026-04-02).
  EXPECT_EQ(Linhas(), (QStringList{"201|5|2", "202|5|2", "203|6|2"}));
  // A type list "3;4" is added. The start date set earlier still applies, and clearing the end
  // date reopens the range up to today.
  Param(QStringLiteral("pCodigoTipoDoc"), QStringLiteral("3;4"));
  Param(QStringLiteral("pDataFinal"), QString());
  Carregar();
  // No type-1 row is listed now, so the shared envelope becomes the first after the box's highest
  // (4) and takes 5, not 6.
  EXPECT_EQ(Linhas(), (QStringList{"203|5|2", "204|5|2"}));
}

TEST_F(ArquivarDocsTeste, MarkingFollowsTheStatesAndFiledRowsCannotBeEditedOrDeleted) {
  Carregar();
  ArquivarTodos(QStringLiteral("Diversos"));
  // After the save, 206 is proposed at 7 because the highest envelope is now 6.
  Documento(206, 4, QDate(2026, 5, 1));
  Carregar();
  IrPara(201);
  FProcesso->actMarcarExecute(nullptr);  // filed: nothing
  EXPECT_EQ(Campo("Status")->AsInteger(), St::stArquivado);
  // Putting a filed row into edit is refused with an error, and the grid stays in Browse, so no
  // half-open edit remains.
  EXPECT_EQ(ErroDe([&] { Grade().Edit(); }), QStringLiteral("Impossivel alterar documento arquivado!"));
  EXPECT_EQ(Grade().State(), TnDataSetState::Browse);
  // Deleting a filed row is refused as well, and all 5 rows remain in the grid.
  EXPECT_EQ(ErroDe([&] { Grade().Delete(); }), QStringLiteral("Impossivel excluir documento arquivado"));
  EXPECT_EQ(Grade().RecordCount(), 5);

  // "Mark to remove" turns a filed row into status 4. A plain "mark" afterwards does not turn it
  // into "to file".
  FProcesso->actMarcarRemoverExecute(nullptr);
  EXPECT_EQ(Campo("Status")->AsInteger(), St::stRemover);
  FProcesso->actMarcarExecute(nullptr);  // stays to remove
  EXPECT_EQ(Campo("Status")->AsInteger(), St::stRemover);

  IrPara(206);
  // "Mark to remove" acts only on filed rows, so 206 keeps status 2.
  FProcesso->actMarcarRemoverExecute(nullptr);  // not filed: nothing
  EXPECT_EQ(Campo("Status")->AsInteger(), St::stNaoArquivado);
  // The alternation lives with the screen: the save's "all" gave 3, so 2
  // comes next.
  FProcesso->actMarcarTodasExecute(nullptr);
  EXPECT_EQ(Campo("Status")->AsInteger(), St::stNaoArquivado);
  FProcesso->actMarcarTodasExecute(nullptr);
  EXPECT_EQ(Campo("Status")->AsInteger(), St::stArquivar);
  // The first "remove all" sets every filed row to 4; 201 was already 4 and stays there. Document
  // 206 keeps the 3 it was given by "mark all".
  FProcesso->actMarcarRemoverTodasExecute(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"201|5|4", "202|5|4", "203|6|4", "204|6|4", "206|7|3"}));
  // The second "remove all" is the other half of its own alternation: the filed rows go back to 1
  // and 206's mark is kept.
  FProcesso->actMarcarRemoverTodasExecute(nullptr);
  EXPECT_EQ(Linhas(), (QStringList{"201|5|1", "202|5|1", "203|6|1", "204|6|1", "206|7|3"}));
  // An unfiled row leaves the list only.
  IrPara(206);
  // Deleting an unfiled row only drops it from the grid. The document row in PROTOCOLODOCEMP
  // stays, as the count below shows.
  Grade().Delete();
  EXPECT_EQ(Grade().RecordCount(), 4);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("CODIGODOCEMP = 206")), 1);
}

TEST_F(ArquivarDocsTeste, RemovingTakesTheDocumentOutByItsStoredEnvelopeAndDeletesOnlyItsArchivingLine) {
  Carregar();
  ArquivarTodos(QStringLiteral("Diversos"));
  Carregar();
  // After a save and a reload, both envelopes 5 and 6 exist, and every listed row is filed.
  IrPara(201);
  FProcesso->actMarcarRemoverExecute(nullptr);
  // The envelope typed over after marking: the stored one is taken out.
  Grade().Edit();
  Campo("CodigoEnvelope")->SetAsInteger(3);
  Grade().Post();
  IrPara(203);
  FProcesso->actMarcarRemoverExecute(nullptr);
  // The save takes 201 out of envelope 5, where it is stored, even though the grid now shows 3.
  FProcesso->actGravarExecute(nullptr);
  for (qint64 documento : {201, 203}) {
    SCOPED_TRACE(documento);
    EXPECT_EQ(Arquivado(documento), QStringLiteral("0"));
    EXPECT_EQ(Arquivos(documento), 0);
    // The movement written by the archiving is deleted together with the archiving line, so
    // neither remains.
    EXPECT_EQ(Movimentos(documento), 0);
  }
  EXPECT_EQ(Arquivado(202), QStringLiteral("1"));
  // Removing documents never deletes an envelope. Envelope 6 remains, and 204 is still filed in
  // it.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCENVELOPE"), QStringLiteral("CODIGOCAIXA = 1 and CODIGOENVELOPE = 6")),
            1);
  // The removed documents are proposed anew above the new highest envelope, 6: 201 (type 1) at 7
  // and 203 (shared) at 8.
  EXPECT_EQ(Linhas(), (QStringList{"202|5|1", "201|7|2", "203|8|2", "204|6|1"}));
}

// A document filed elsewhere (by the register) keeps its movements: only a
// line the archiving wrote for this box is ever deleted.
TEST_F(ArquivarDocsTeste, RemovingNeverDeletesAMovementTheArchivingDidNotWrite) {
  // A movement that this archiving did not write is stored with a different observation and
  // TIPOLOCAL '2'.
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCMOVIMENTO (CODIGODOCEMP, SEQDOCEMP, OBSERVACAO, "
                                   "TIPOLOCAL, DATALCTOPRO, DATAHORA, CODIGOUSUARIO, ORIGEMDADO) values (204, 1, "
                                   "'Entregue ao cliente', '2', :d, :h, 1, 2)"),
                    {QDate(2026, 4, 2), QDateTime(QDate(2026, 4, 2), QTime(10, 0))});
  // The archiving line sits in envelope 2 of box 1, with the flag set by hand, so the row loads as
  // filed.
  ExecutarSQLDireto(
      QStringLiteral("insert into PROTOCOLODOCARQUIVO (CODIGOCAIXA, CODIGOENVELOPE, CODIGODOCEMP) "
                     "values (1, 2, 204)"));
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLODOCEMP set ARQUIVADO = '1' where CODIGODOCEMP = 204"));
  Carregar();
  IrPara(204);
  FProcesso->actMarcarRemoverExecute(nullptr);
  FProcesso->actGravarExecute(nullptr);
  // Only the register's own movement survives. The archiving line and the flag are still removed.
  EXPECT_EQ(Movimentos(204), 1);
  EXPECT_EQ(Arquivos(204), 0);
  EXPECT_EQ(Arquivado(204), QStringLiteral("0"));
}

// Rows the stored data contradicts are skipped whole, each with its reason.
TEST_F(ArquivarDocsTeste, RowsThatWouldFileTwiceOrRemoveWhatIsNotHereAreSkippedAndReported) {
  Carregar();
  // 201 filed meanwhile in another box by someone else.
  ExecutarSQLDireto(
      QStringLiteral("insert into PROTOCOLODOCCAIXA (CODIGOCAIXA, CODIGOEMPRESA, CODIGOESTAB, "
                     "CODIGOLOCAL) values (2, 2, 1, 1)"));
  // Box 2 is created with its own envelope 1 so that 201 can be filed there directly.
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCENVELOPE (CODIGOCAIXA, CODIGOENVELOPE) values (2, 1)"));
  ExecutarSQLDireto(
      QStringLiteral("insert into PROTOCOLODOCARQUIVO (CODIGOCAIXA, CODIGOENVELOPE, CODIGODOCEMP) "
                     "values (2, 1, 201)"));
  IrPara(201);
  // Document 201 still shows as unfiled in the grid loaded before the insert, so it can be marked
  // to file.
  FProcesso->actMarcarExecute(nullptr);
  // 202 set "A Remover" through the combo, though it is filed nowhere.
  IrPara(202);
  Grade().Edit();
  // Setting the status field directly skips the check that "mark to remove" makes, so an unfiled
  // row ends up as "to remove".
  Campo("Status")->SetAsInteger(St::stRemover);
  Grade().Post();
  // A hand-added row of a document that does not exist.
  Grade().Append();
  Campo("CODIGODOCEMP")->SetAsInteger(999);
  Campo("CodigoEnvelope")->SetAsInteger(2);
  Campo("CodigoTipoDoc")->SetAsInteger(1);
  Campo("Status")->SetAsInteger(St::stArquivar);
  Grade().Post();
  // The save reports each skipped row under the message tree's roots instead of raising an error.
  FProcesso->actGravarExecute(nullptr);

  EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("Documento 201 não gravado: o documento já está arquivado."),
                                      QStringLiteral("Documento 202 não gravado: o documento não está arquivado "
                                                     "nesta caixa."),
                                      QStringLiteral("Documento 999 não gravado: o documento não está cadastrado.")}));
  // All three rows were skipped, so box 1 has no archiving lines and no movement was written
  // anywhere.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGOCAIXA = 1")), 0);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 0);
  EXPECT_EQ(Arquivado(201), QStringLiteral("0"));
  EXPECT_EQ(Arquivado(202), QStringLiteral("0"));
}

TEST_F(ArquivarDocsTeste, ARowToFileWithoutEnvelopeRefusesTheSaveBeforeAnythingIsWritten) {
  Carregar();
  IrPara(203);
  FProcesso->actMarcarExecute(nullptr);
  Grade().Edit();
  // An envelope of 0 fails the check on rows marked to file.
  Campo("CodigoEnvelope")->SetAsInteger(0);
  Grade().Post();
  // The refusal is raised as an error naming the document.
  EXPECT_EQ(ErroDe([&] { FProcesso->actGravarExecute(nullptr); }),
            QStringLiteral("O documento 203 está sem envelope: informe um envelope maior que zero."));
  // The marks stay for the user to mend, on the row they were.
  EXPECT_EQ(Campo("CODIGODOCEMP")->AsLargeInt(), 203);
  EXPECT_EQ(Campo("Status")->AsInteger(), St::stArquivar);
  // No archiving line and no new envelope were written: box 1 still has only envelopes 1 to 4.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGOCAIXA = 1")), 0);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCENVELOPE"), QStringLiteral("CODIGOCAIXA = 1")), 4);
}

TEST_F(ArquivarDocsTeste, AFailureRollsEveryRowBackAndKeepsTheMarksForAnotherTry) {
  Carregar();
  // Updates to PROTOCOLODOCEMP are made to fail, so the save breaks when it sets the filed flags,
  // after the envelopes and archiving lines have been written.
  FalharAtualizacoes(QStringLiteral("PROTOCOLODOCEMP"));
  FProcesso->actMarcarTodasExecute(nullptr);
  FDialogos->ResponderTexto(QStringLiteral("OK"));
  FDialogos->ResponderTexto(QStringLiteral("Diversos"));
  // Only the failure itself is checked here, not its text.
  EXPECT_FALSE(ErroDe([&] { FProcesso->actGravarExecute(nullptr); }).isEmpty());
  VoltarAtualizacoes(QStringLiteral("PROTOCOLODOCEMP"));
  // The transaction was closed after the failure. The counts that follow show it was rolled back,
  // including the envelopes inserted before the flag update.
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGOCAIXA = 1")), 0);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCENVELOPE"), QStringLiteral("CODIGOCAIXA = 1")), 4);
  // Every row keeps its status 3, so the user can save again without marking anything.
  EXPECT_EQ(Linhas(), (QStringList{"201|5|3", "202|5|3", "203|6|3", "204|6|3"}));

  // Envelope 6 still does not exist after the rollback, so the retry shows the notice and asks for
  // the description again. That is why both answers are queued once more.
  FDialogos->ResponderTexto(QStringLiteral("OK"));
  FDialogos->ResponderTexto(QStringLiteral("Diversos"));
  EXPECT_EQ(ErroDe([&] { FProcesso->actGravarExecute(nullptr); }), QString());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGOCAIXA = 1")), 4);
  EXPECT_EQ(Linhas(), (QStringList{"201|5|1", "202|5|1", "203|6|1", "204|6|1"}));
}

// An envelope is created once per save whatever the order of the rows that
// name it: a title sort, or a row the user added, puts another envelope
// between them.
TEST_F(ArquivarDocsTeste, AnEnvelopeMetAgainAfterAnotherIsNotInsertedTwice) {
  // Document 206 is dated 2026-03-02, between 201 and 202. When sorted by date it lands between
  // the type-1 rows.
  Documento(206, 4, QDate(2026, 3, 2));
  // Document 207 belongs to establishment 2/2 and is never listed. Only its presence in the data
  // matters here.
  Documento(207, 1, QDate(2026, 6, 1), 2, 2);
  Carregar();
  EXPECT_EQ(Linhas(), (QStringList{"201|5|2", "202|5|2", "203|6|2", "206|6|2", "204|6|2"}));
  // As a click on the date's title sorts them: the rows the save meets.
  Grade().SetIndexFieldNames(QStringLiteral("DataLctoDoc"));
  QStringList vistas;
  for (Grade().First(); !Grade().Eof(); Grade().Next())
    vistas << Campo("CODIGODOCEMP")->AsString() + u'|' + Campo("CodigoEnvelope")->AsString();
  // Sorted by date, the envelopes alternate 5, 6, 5, 6, 6, so a save that looked only at the
  // previous row would meet envelope 5 a second time.
  EXPECT_EQ(vistas, (QStringList{"201|5", "206|6", "202|5", "203|6", "204|6"}));
  FProcesso->actMarcarTodasExecute(nullptr);
  // A row added by hand, after envelope 6's, in envelope 5 again.
  Grade().Append();
  Campo("CODIGODOCEMP")->SetAsInteger(205);
  // The appended row names envelope 5 again after envelope 6's rows, and document 205.
  Campo("CodigoEnvelope")->SetAsInteger(5);
  Campo("CodigoTipoDoc")->SetAsInteger(1);
  Campo("Status")->SetAsInteger(St::stArquivar);
  Grade().Post();
  FDialogos->ResponderTexto(QStringLiteral("OK"));
  FDialogos->ResponderTexto(QStringLiteral("Diversos"));
  EXPECT_EQ(ErroDe([&] { FProcesso->actGravarExecute(nullptr); }), QString());
  // Only envelope 6 is asked about, once, although three rows name it.
  EXPECT_EQ(FDialogos->Textos(), (QStringList{QStringLiteral("Envelope 6 não cadastrado para caixa 1!"),
                                              QStringLiteral("Informe uma descrição para o novo envelope")}));
  // The box ends with 6 envelopes: 1 to 4 plus one each of 5 and 6.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCENVELOPE"), QStringLiteral("CODIGOCAIXA = 1")), 6);
  // Envelope 5 holds 201, 202 and 205, and envelope 6 holds 203, 206 and 204.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGOCAIXA = 1 and CODIGOENVELOPE = 5")), 3);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGOCAIXA = 1 and CODIGOENVELOPE = 6")), 3);
  for (qint64 documento : {201, 202, 203, 204, 205, 206}) EXPECT_EQ(Arquivado(documento), QStringLiteral("1"));
}

// The description the user types for a new envelope is held to what a text
// column takes: a control character (a NUL pasted with it) is refused at
// once, naming the envelope's description, before anything is written.
TEST_F(ArquivarDocsTeste, AnEnvelopeDescriptionWithAControlCharacterIsRefusedAsTyped) {
  Carregar();
  FProcesso->actMarcarTodasExecute(nullptr);
  // A NUL inside the text. The error below reports it as code 0, and the bell character in the
  // next case as code 7.
  const QString comNulo = QStringLiteral("Diversos") + QChar(u'\0') + QStringLiteral("2026");
  const QString comSino = QStringLiteral("Diversos") + QChar(u'\a');
  const struct {
    QString Digitado;
    int Codigo;
  } casos[] = {{comNulo, 0}, {comSino, 7}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Codigo);
    // Each try shows the notice and asks for the description again, so both answers are queued
    // inside the loop.
    FDialogos->ResponderTexto(QStringLiteral("OK"));
    FDialogos->ResponderTexto(caso.Digitado);
    EXPECT_EQ(ErroDe([&] { FProcesso->actGravarExecute(nullptr); }),
              QStringLiteral("O texto informado para Descrição do Envelope 6 contém um caractere de controle não "
                             "permitido (código %1).")
                  .arg(caso.Codigo));
    // The refusal leaves no transaction open and writes nothing. The marks stay at 3, ready for
    // the next try.
    EXPECT_FALSE(nDMConexao()->EmTransacao());
    EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCENVELOPE"), QStringLiteral("CODIGOCAIXA = 1")), 4);
    EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO")), 0);
    EXPECT_EQ(Linhas(), (QStringList{"201|5|3", "202|5|3", "203|6|3", "204|6|3"}));
  }
  // Tab, CR and LF are text.
  FDialogos->ResponderTexto(QStringLiteral("OK"));
  // A tab is accepted and stored unchanged.
  FDialogos->ResponderTexto(QStringLiteral("Diversos\t2026"));
  EXPECT_EQ(ErroDe([&] { FProcesso->actGravarExecute(nullptr); }), QString());
  EXPECT_EQ(Valor(QStringLiteral("select DESCRENVELOPE from PROTOCOLODOCENVELOPE where CODIGOCAIXA = 1 and "
                                 "CODIGOENVELOPE = 6"))
                .toString(),
            QStringLiteral("Diversos\t2026"));
}

// The database refusing the new envelope: the user reads its refusal in
// Portuguese and, on the line below, the statement alone; the server's text
// is not shown. Nothing of the save stays.
TEST_F(ArquivarDocsTeste, AFailedEnvelopeInsertShowsTheRefusalAndTheStatementOnItsOwnLine) {
  Carregar();
  const QString gatilho = QStringLiteral("FALHA_ENVELOPE");
  // The trigger is created in the dialect of the connected database. Either way the insert into
  // PROTOCOLODOCENVELOPE raises its own message, which the check below requires to be hidden.
  if (EhPostgreSQL()) {
    ExecutarSQLDireto(QStringLiteral("create or replace function FALHA_SIMULADA() returns trigger language plpgsql "
                                     "as $$ begin raise exception 'falha simulada'; end $$"));
    ExecutarSQLDireto(QStringLiteral("create trigger %1 before insert on PROTOCOLODOCENVELOPE for each row execute "
                                     "function FALHA_SIMULADA()")
                          .arg(gatilho));
  } else {
    ExecutarSQLDireto(QStringLiteral("create trigger %1 before insert on PROTOCOLODOCENVELOPE begin select "
                                     "raise(abort, 'falha simulada'); end")
                          .arg(gatilho));
  }
  FProcesso->actMarcarTodasExecute(nullptr);
  const QString erro = ErroDe([&] {
    FDialogos->ResponderTexto(QStringLiteral("OK"));
    FDialogos->ResponderTexto(QStringLiteral("Diversos"));
    FProcesso->actGravarExecute(nullptr);
  });
  // The message is the Portuguese refusal, then CRLF, then the parameterised insert statement
  // exactly as the screen sends it.
  EXPECT_EQ(erro, QStringLiteral("O banco de dados recusou a operação.\r\ninsert into PROTOCOLODOCENVELOPE (CODIGOCAIXA "
                                 ",CODIGOENVELOPE ,DESCRENVELOPE) values (:pCodigoCaixa ,:pCodigoEnvelope "
                                 ",:pDescrEnvelope)"));
  // The trigger's text must not appear anywhere in the message shown.
  EXPECT_FALSE(erro.contains(QStringLiteral("falha simulada")));
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCENVELOPE"), QStringLiteral("CODIGOCAIXA = 1")), 4);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO")), 0);
  EXPECT_EQ(Linhas(), (QStringList{"201|5|3", "202|5|3", "203|6|3", "204|6|3"}));
}

// Descriptions belong to one load: another filter proposes afresh and asks.
TEST_F(ArquivarDocsTeste, AReloadNeverReusesAnEarlierProposalsDescription) {
  // Filtering to type 1 alone proposes envelope 5 with that type's name.
  Param(QStringLiteral("pCodigoTipoDoc"), QStringLiteral("1"));
  Carregar();
  EXPECT_EQ(FProcesso->ListaEnvelopes().value(5), QStringLiteral("Guias de Impostos"));
  // With type 3 alone, the shared envelope becomes 5.
  Param(QStringLiteral("pCodigoTipoDoc"), QStringLiteral("3"));
  Carregar();
  // The reload discards the earlier proposal's description for 5, so the map is empty.
  EXPECT_TRUE(FProcesso->ListaEnvelopes().isEmpty());
  EXPECT_EQ(Linhas(), (QStringList{"203|5|2"}));
  // Because 5 has no description now, the save asks for one. The answer typed here is what gets
  // stored.
  ArquivarTodos(QStringLiteral("Balancetes"));
  EXPECT_EQ(Valor(QStringLiteral("select DESCRENVELOPE from PROTOCOLODOCENVELOPE where CODIGOCAIXA = 1 and "
                                 "CODIGOENVELOPE = 5"))
                .toString(),
            QStringLiteral("Balancetes"));
}

TEST_F(ArquivarDocsTeste, ABoxThatDoesNotExistListsNothingAndWritesNothing) {
  // The answer "Não" to the question about registering the missing box is queued before loading.
  FDialogos->ResponderTexto(QStringLiteral("Não"));
  Carregar(QStringLiteral("7"));
  EXPECT_EQ(FDialogos->Textos(),
            QStringList{QStringLiteral("A caixa informada não foi encontrada!\r\nDeseja cadastrar?")});
  EXPECT_TRUE(Linhas().isEmpty());
  Grade().Append();
  Campo("CODIGODOCEMP")->SetAsInteger(201);
  Campo("CodigoEnvelope")->SetAsInteger(1);
  Campo("Status")->SetAsInteger(St::stArquivar);
  Grade().Post();
  // Saving a hand-added row against the missing box reports it as skipped.
  FProcesso->actGravarExecute(nullptr);
  // Nothing is created for box 7: no envelope and no archiving line.
  EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Documento 201 não gravado: a caixa 7 não está cadastrada.")});
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCENVELOPE"), QStringLiteral("CODIGOCAIXA = 7")), 0);
  EXPECT_EQ(Arquivos(201), 0);
}

// "Sim" opens the box register on a new box of that number; the run then
// lists the new box's establishment. Given up, the check's own error stops
// the run.
TEST_F(ArquivarDocsTeste, ABoxRegisteredFromTheQuestionIsListedAndOneGivenUpStopsTheRun) {
  QStringList vistos;
  bool gravar = true;
  // Stands in for the modal form that "Sim" opens. It records the form's data module class and box
  // code, and posts a box for establishment 2/1 only while gravar is true.
  const TnModalTeste modal([&](TnFrmVisual &form) {
    auto *caixa = dynamic_cast<TnDMClientDataSet *>(form.DataModule());
    ASSERT_NE(caixa, nullptr);
    TnClientDataSet &dados = *caixa->nClientDataSet;
    vistos << caixa->ClassName() + u'|' + dados.FieldByName(QStringLiteral("CODIGOCAIXA"))->AsString();
    // The register opens for a single entry.
    EXPECT_TRUE(dynamic_cast<TnFrmCadastro &>(form).EntradaUnica());
    if (gravar) {
      dados.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(2);
      dados.FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(1);
      dados.FieldByName(QStringLiteral("CODIGOLOCAL"))->SetAsInteger(1);
      dados.Post();
    }
    // The form is closed with mrCancel even after a post. In the first run the loaded list shows
    // the posted box was used.
    form.Fechar(mrCancel);
  });
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  Carregar(QStringLiteral("8"));
  // The register was opened once, on box 8, the number that was typed.
  EXPECT_EQ(vistos, QStringList{QStringLiteral("TmVoxDMProtocoloDocCaixa|8")});
  // The new box has no envelopes, so the proposals start at 1 for type 1 and at 2 for the shared
  // types.
  EXPECT_EQ(Linhas(), (QStringList{"201|1|2", "202|1|2", "203|2|2", "204|2|2"}));

  // This time nothing is posted before the form closes.
  gravar = false;
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  // The second answer goes to the question that follows the abandoned register.
  FDialogos->ResponderTexto(QStringLiteral("Não"));  // the typed box is not kept
  Param(QStringLiteral("pCodigoCaixaPro"), QStringLiteral("9"));
  // Validation fails with an error, and no box 9 was stored.
  EXPECT_FALSE(ErroDe([&] { FProcesso->ValidarDado(); }).isEmpty());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCCAIXA"), QStringLiteral("CODIGOCAIXA = 9")), 0);
}

}  // namespace
