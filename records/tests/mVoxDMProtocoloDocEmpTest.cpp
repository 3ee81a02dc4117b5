/*
 * Tests the document register against documents seeded directly into the table, covering
 * numbering, stored defaults, required fields and the rule of one document per type, establishment
 * and launch date, including edits that would break it. `DocEmpFormTeste` adds a built form and
 * movements for document 1. It checks the "Arquivado" label, and it checks deletes that are
 * refused by references, a failing COMMIT or a row changed by another user. `DocEmpPendenteTeste`
 * adds a typed, unposted movement and answers the save question through `TnDialogosTeste`. Every
 * delete test also asserts that the connection is left outside a transaction.
 */
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <memory>

#include "mVoxDMProtocoloDocEmp_U.h"
#include "mVoxDMProtocoloDocMovimento_U.h"
#include "mVoxPkTeste_U.h"
#include "nDialogosTeste_U.h"
#include "nEditorCampo_U.h"
#include "nFrmCadastro_U.h"
#include "nPainel_U.h"

namespace {

// Expected both when a new document repeats a stored one and when an edit moves a document onto
// one.
const QString kDuplicado = QStringLiteral("Este tipo de documento já foi cadastrado nesta data de lançamento.");

// Documents of establishment 2/1: type 1 on 2026-11-10 and 2026-11-20, type 2
// on 2026-11-10; and type 1 of establishment 2/2 on 2026-11-10.
class DocEmpTeste : public TmVoxCadastroTeste {
 protected:
  // Four seeded documents, so the next document number is 5.
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    Inserir(1, 1, 2, 1, QDate(2026, 11, 10), QStringLiteral("Guias de novembro"));
    Inserir(2, 1, 2, 1, QDate(2026, 11, 20), QStringLiteral("Guias complementares"));
    Inserir(3, 2, 2, 1, QDate(2026, 11, 10), QStringLiteral("Folha de novembro"));
    Inserir(4, 1, 2, 2, QDate(2026, 11, 10), QStringLiteral("Guias de Campinas"));
  }
  // The values bind in order to :c, :t, :e, :f, :d, :s. Every seeded row is stored not filed and
  // with origin 2.
  void Inserir(int codigo, int tipo, int empresa, int estab, const QDate &data, const QString &descricao) {
    ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, "
                                     "CODIGOESTAB, DATALCTOPRO, DESCRDOCEMP, ARQUIVADO, ORIGEMDADO) "
                                     "values (:c, :t, :e, :f, :d, :s, '0', 2)"),
                      {codigo, tipo, empresa, estab, data, descricao});
  }
  // This is kept out of SetUp so a test can set session parameters before the register reads its
  // rows.
  void Abrir() {
    FDM = Criar(QStringLiteral("TmVoxDMProtocoloDocEmp"));
    ASSERT_NE(FDM, nullptr);
  }
  TnClientDataSet &Dados() { return *FDM->nClientDataSet; }
  TnField *Campo(const char *nome) { return Dados().FieldByName(QString::fromLatin1(nome)); }
  // A failed Locate stops only this helper; the calling test goes on with the failure recorded.
  void IrPara(int codigo) { ASSERT_TRUE(Dados().Locate(QStringLiteral("CODIGODOCEMP"), codigo)); }
  // These four fields are the ones the duplicate rule compares.
  void Preencher(int tipo, int empresa, int estab, const QDate &data) {
    Campo("CODIGOTIPODOC")->SetAsInteger(tipo);
    Campo("CODIGOEMPRESA")->SetAsInteger(empresa);
    Campo("CODIGOESTAB")->SetAsInteger(estab);
    Campo("DATALCTOPRO")->SetAsDate(data);
  }

  TnDMClientDataSet *FDM = nullptr;
};

TEST_F(DocEmpTeste, NewDocumentGetsTheNextNumberAndIsStoredNotFiled) {
  Abrir();
  Dados().Append();
  Preencher(3, 2, 1, QDate(2026, 11, 10));
  Campo("DESCRDOCEMP")->SetAsString(QStringLiteral("Balancete do 3º trimestre"));
  Dados().Post();
  // The number is read as 64-bit. The four seeded rows make it 5.
  EXPECT_EQ(Campo("CODIGODOCEMP")->AsLargeInt(), 5);
  EXPECT_EQ(Valor(QStringLiteral("select DESCRDOCEMP from PROTOCOLODOCEMP where CODIGODOCEMP = 5")).toString(),
            QStringLiteral("Balancete do 3º trimestre"));
  EXPECT_EQ(Valor(QStringLiteral("select ARQUIVADO from PROTOCOLODOCEMP where CODIGODOCEMP = 5")).toString(),
            QStringLiteral("0"));
  // Typed, not generated: a new generation of the period never deletes it.
  EXPECT_TRUE(Valor(QStringLiteral("select ORIGEMDADO from PROTOCOLODOCEMP where CODIGODOCEMP = 5")).isNull());
}

TEST_F(DocEmpTeste, TheFiledFlagIsTheCallersForAnotherOriginAndAStoredDocumentKeepsIt) {
  Abrir();
  // With another origin on, the new row's flag starts null and the caller's value is the one
  // stored.
  FDM->SetOutraOrigem(true);
  Dados().Append();
  EXPECT_TRUE(Campo("ARQUIVADO")->IsNull());
  Preencher(3, 2, 1, QDate(2026, 11, 10));
  Campo("ARQUIVADO")->SetAsBoolean(true);
  Dados().Post();
  EXPECT_EQ(Valor(QStringLiteral("select ARQUIVADO from PROTOCOLODOCEMP where CODIGODOCEMP = 5")).toString(),
            QStringLiteral("1"));

  // With the flag off again, an edit still keeps the stored '1' rather than resetting it.
  FDM->SetOutraOrigem(false);
  Dados().Edit();
  Campo("DESCRDOCEMP")->SetAsString(QStringLiteral("Balancete arquivado"));
  Dados().Post();
  EXPECT_EQ(Valor(QStringLiteral("select ARQUIVADO from PROTOCOLODOCEMP where CODIGODOCEMP = 5")).toString(),
            QStringLiteral("1"));
}

TEST_F(DocEmpTeste, DocumentWithoutTypeOrLaunchDateIsRefused) {
  Abrir();
  Dados().Append();
  // The same inserted row is posted twice, missing the type and then the date. Each refusal leaves
  // it in Insert state, ready to be corrected.
  Preencher(3, 2, 1, QDate(2026, 11, 10));
  Campo("CODIGOTIPODOC")->Clear();
  EXPECT_NE(ErroDe([&] { Dados().Post(); }), QString());
  Campo("CODIGOTIPODOC")->SetAsInteger(3);
  Campo("DATALCTOPRO")->Clear();
  EXPECT_NE(ErroDe([&] { Dados().Post(); }), QString());
  Dados().Cancel();
  // Nothing was stored, so only the four seeded documents remain.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP")), 4);
}

TEST_F(DocEmpTeste, SameTypeEstablishmentAndDateIsRefusedOnInsert) {
  Abrir();
  Dados().Append();
  // This matches seeded document 1 on all four values.
  Preencher(1, 2, 1, QDate(2026, 11, 10));
  EXPECT_EQ(ErroDe([&] { Dados().Post(); }), kDuplicado);
  Dados().Cancel();

  // Any one of the four values differing makes another document.
  Dados().Append();
  // Only the day differs (11 instead of 10), so the document is accepted.
  Preencher(1, 2, 1, QDate(2026, 11, 11));
  EXPECT_EQ(ErroDe([&] { Dados().Post(); }), QString());
  Dados().Append();
  // Only the company differs (1 instead of 2). Two accepted posts bring the count from 4 to 6.
  Preencher(1, 1, 1, QDate(2026, 11, 10));
  EXPECT_EQ(ErroDe([&] { Dados().Post(); }), QString());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP")), 6);
}

TEST_F(DocEmpTeste, EditingOnlyTheDescriptionOfAStoredDocumentIsAccepted) {
  Abrir();
  IrPara(1);
  Dados().Edit();
  Campo("DESCRDOCEMP")->SetAsString(QStringLiteral("Guias de novembro (DARF e GPS)"));
  EXPECT_EQ(ErroDe([&] { Dados().Post(); }), QString());
  // The second post leaves every value as stored, so the rule must not count the document's own
  // row as a duplicate.
  Dados().Edit();
  Campo("DESCRDOCEMP")->SetAsString(QStringLiteral("Guias de novembro (DARF e GPS)"));
  EXPECT_EQ(ErroDe([&] { Dados().Post(); }), QString());
}

TEST_F(DocEmpTeste, MovingToADateOrEstablishmentThatHasTheTypeIsRefused) {
  Abrir();
  IrPara(2);
  Dados().Edit();
  // Document 2 moved to 2026-11-10 lands on document 1's type, establishment and date.
  Campo("DATALCTOPRO")->SetAsDate(QDate(2026, 11, 10));
  EXPECT_EQ(ErroDe([&] { Dados().Post(); }), kDuplicado);
  Dados().Cancel();

  IrPara(4);
  Dados().Edit();
  // Document 4 moved to establishment 1 also collides with document 1.
  Campo("CODIGOESTAB")->SetAsInteger(1);
  EXPECT_EQ(ErroDe([&] { Dados().Post(); }), kDuplicado);
  Dados().Cancel();

  IrPara(2);
  Dados().Edit();
  // No type-1 document of 2/1 exists on 2026-11-25, so the move is kept.
  Campo("DATALCTOPRO")->SetAsDate(QDate(2026, 11, 25));
  EXPECT_EQ(ErroDe([&] { Dados().Post(); }), QString());
  EXPECT_EQ(Valor(QStringLiteral("select DATALCTOPRO from PROTOCOLODOCEMP where CODIGODOCEMP = 2")).toDate(),
            QDate(2026, 11, 25));
}

TEST_F(DocEmpTeste, SessionLaunchPeriodLimitsTheDocumentsRead) {
  // The period 15 to 30 November includes only document 2 (the 20th); the three documents dated
  // the 10th fall outside.
  nDMConexao()->Selecao().SetParam(QStringLiteral("DataLctoPro_MAIORIGUAL"), QDate(2026, 11, 15));
  nDMConexao()->Selecao().SetParam(QStringLiteral("DataLctoPro_MENORIGUAL"), QDate(2026, 11, 30));
  Abrir();
  ASSERT_EQ(Dados().RecordCount(), 1);
  EXPECT_EQ(Campo("CODIGODOCEMP")->AsLargeInt(), 2);
}

// --- the form

// Document 2 is filed; document 5 was written by a process that left the
// flag empty.
class DocEmpFormTeste : public DocEmpTeste {
 protected:
  // Document 2 is marked filed, document 5 has a null flag and origin 1, and document 1 gets two
  // movements, making five documents in all.
  void SetUp() override {
    DocEmpTeste::SetUp();
    ExecutarSQLDireto(QStringLiteral("update PROTOCOLODOCEMP set ARQUIVADO = '1' where CODIGODOCEMP = 2"));
    ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, "
                                     "CODIGOESTAB, DATALCTOPRO, ORIGEMDADO) values (5, 3, 2, 1, :d, 1)"),
                      {QDate(2026, 11, 30)});
    for (int seq : {1, 2}) Movimento(1, seq);
    Abrir();
    FForm = FDM->CriarForm();
    ASSERT_NE(FForm, nullptr);
  }
  // By default the protocol is a null 64-bit value. Sequence 1 gets location type '1' and any
  // later one gets '2'.
  void Movimento(int doc, int seq, const QVariant &protocolo = QVariant(QMetaType(QMetaType::LongLong))) {
    ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCMOVIMENTO (CODIGODOCEMP, SEQDOCEMP, TIPOLOCAL, "
                                     "CODIGODPTOESCRIT, CODIGOPROTOCOLO, DATALCTOPRO, DATAHORA, CODIGOUSUARIO, "
                                     "ORIGEMDADO) values (:c, :s, :t, 1, :p, :d, :h, 1, 2)"),
                      {doc, seq, seq == 1 ? QStringLiteral("1") : QStringLiteral("2"), protocolo,
                       QDate(2026, 11, 10), QDateTime(QDate(2026, 11, 10), QTime(8, 0))});
  }
  // The movement detail is found by type; null when the form has none.
  TmVoxDMProtocoloDocMovimento *Movimentos() {
    for (TnDMClientDataSet *detalhe : FDM->Detalhes())
      if (auto *movimentos = dynamic_cast<TmVoxDMProtocoloDocMovimento *>(detalhe)) return movimentos;
    return nullptr;
  }
  // Returns the delete's error text, or empty when it succeeded.
  QString Excluir() {
    return ErroDe([&] { Dados().Delete(); });
  }
  int Documentos() { return Contar(QStringLiteral("PROTOCOLODOCEMP")); }
  int MovimentosDe(int doc) {
    return Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO"), QStringLiteral("CODIGODOCEMP = %1").arg(doc));
  }

  TnFrmVisual *FForm = nullptr;
};

TEST_F(DocEmpFormTeste, TheMovementsOfTheCurrentDocumentAreShownUnderIt) {
  TmVoxDMProtocoloDocMovimento *movimentos = Movimentos();
  ASSERT_NE(movimentos, nullptr);
  ASSERT_NE(movimentos->Form(), nullptr);
  EXPECT_EQ(movimentos->DMDoc(), FDM);
  IrPara(1);
  // The grid follows the current document: two rows for document 1, none for document 3.
  EXPECT_EQ(movimentos->nClientDataSet->RecordCount(), 2);
  IrPara(3);
  EXPECT_EQ(movimentos->nClientDataSet->RecordCount(), 0);
  // Registers re-read their rows only when asked once their form is built.
  EXPECT_FALSE(FDM->AtualizarAoExibir());
}

TEST_F(DocEmpFormTeste, ArquivadoSitsAtTheRightOfTheNumberAndShowsWhileTheDocumentIsFiled) {
  auto *form = dynamic_cast<TnFrmCadastro *>(FForm);
  ASSERT_NE(form, nullptr);
  TnPainel *label = dynamic_cast<TmVoxDMProtocoloDocEmp *>(FDM)->LblArquivado();
  ASSERT_NE(label, nullptr);
  // The label sits in its own panel, which is placed inside the container of the document number's
  // editor.
  TnPainel *painel = label->Pai();
  ASSERT_NE(painel, nullptr);
  EXPECT_EQ(painel->Pai(), form->Editor(QStringLiteral("CODIGODOCEMP"))->Container());
  EXPECT_EQ(painel->Align(), TnAlinhamento::alRight);
  EXPECT_FALSE(painel->Borda());
  EXPECT_TRUE(painel->AncoraDireita());
  // The panel is 270 wide and the label 250, right-aligned inside it.
  EXPECT_EQ(painel->Width(), 270);
  EXPECT_EQ(label->Caption(), QStringLiteral("Arquivado"));
  EXPECT_EQ(label->Alignment(), TnAlinhamentoTexto::Direita);
  EXPECT_EQ(label->CorFonte(), nCorVermelho);
  EXPECT_TRUE(label->Negrito());
  EXPECT_EQ(label->TamanhoFonte(), 12);
  EXPECT_EQ(label->Width(), 250);
  EXPECT_EQ(label->Height(), 20);

  // Trace: document 1 ('0') hides the label and document 2 ('1') shows it. Document 5 (null) then
  // keeps whichever state came before, shown after 2 and hidden after 1.
  IrPara(1);
  EXPECT_FALSE(label->Visible());
  IrPara(2);
  EXPECT_TRUE(label->Visible());
  // An empty flag says nothing: the label stays as it was.
  IrPara(5);
  EXPECT_TRUE(label->Visible());
  IrPara(1);
  EXPECT_FALSE(label->Visible());
  IrPara(5);
  EXPECT_FALSE(label->Visible());

  // The form owns the label: once it is gone, moving is harmless.
  delete FForm;
  FForm = nullptr;
  // The label's `QPointer` became null with the form, so moving to document 2 afterwards must not
  // touch a destroyed label.
  EXPECT_EQ(dynamic_cast<TmVoxDMProtocoloDocEmp *>(FDM)->LblArquivado(), nullptr);
  IrPara(2);
}

TEST_F(DocEmpFormTeste, ADocumentGoesWithItsMovementsWhenNothingElseRefersToIt) {
  IrPara(1);
  // Document 1 goes with both movements: five documents become four.
  EXPECT_EQ(Excluir(), QString());
  EXPECT_EQ(Documentos(), 4);
  EXPECT_EQ(MovimentosDe(1), 0);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  // The grid under the documents holds none of them any more, even under a
  // new document that takes the number again.
  TmVoxDMProtocoloDocMovimento *movimentos = Movimentos();
  TnClientDataSet todos;
  // The clone without a master link sees every row the grid holds across documents, not just the
  // current document's.
  todos.CloneCursor(movimentos->nClientDataSet, true);
  todos.SetMasterSource(nullptr, QString(), QString());
  EXPECT_EQ(todos.RecordCount(), 0);
}

TEST_F(DocEmpFormTeste, ADocumentSomethingElseRefersToIsNotDeleted) {
  struct Caso {
    const char *Referencia;
    const char *Mensagem;
  };
  // Each reference is paired with its own refusal message. The protocol-item case names protocol
  // 40, which is inserted before the loop.
  const Caso casos[] = {
      {"insert into PROTOCOLODOCARQUIVO (CODIGOCAIXA, CODIGOENVELOPE, CODIGODOCEMP) values (1, 1, 1)",
       "Impossível excluir documento arquivado em envelope."},
      {"insert into PROTOCOLOITEM (CODIGOPROTOCOLO, SEQITEMPRO, DESCRITEM, CODIGODOCEMP, CANCELADO) "
       "values (40, 1, 'Guias', 1, '1')",
       "Impossível excluir documento que consta em protocolo."},
      {"update PROTOCOLODOCMOVIMENTO set CODIGOPROTOCOLO = 41 where CODIGODOCEMP = 1 and SEQDOCEMP = 1",
       "Impossível excluir documento com movimentação protocolada."},
  };
  // Each undo removes only its case's reference, so the next case is refused for its own reason
  // alone.
  const char *desfazer[] = {
      "delete from PROTOCOLODOCARQUIVO",
      "delete from PROTOCOLOITEM",
      "update PROTOCOLODOCMOVIMENTO set CODIGOPROTOCOLO = null",
  };
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, DATALCTOPRO) "
                                   "values (40, 2, 1, :data)"),
                    {QDate(2026, 11, 1)});
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(casos[i].Mensagem);
    ExecutarSQLDireto(QString::fromUtf8(casos[i].Referencia));
    IrPara(1);
    // In every case neither the document nor its two movements are removed, and no transaction
    // stays open.
    EXPECT_EQ(Excluir(), QString::fromUtf8(casos[i].Mensagem));
    EXPECT_EQ(Documentos(), 5);
    EXPECT_EQ(MovimentosDe(1), 2);
    EXPECT_FALSE(nDMConexao()->EmTransacao());
    ExecutarSQLDireto(QString::fromUtf8(desfazer[i]));
  }
}

// The database refuses the delete's COMMIT: nothing was deleted, and the
// screen shows the document again, current, with its movements.
TEST_F(DocEmpFormTeste, ADeleteWhoseCommitFailsShowsTheDocumentAndItsMovementsAgain) {
  IrPara(1);
  // The hook throws only on COMMIT, so the deletes run and are then rolled back.
  nDMConexao()->SetAntesDeExecutar([](const QString &sql) {
    if (sql == QLatin1String("COMMIT")) throw EDatabaseError(QStringLiteral("Falha ao confirmar."), sql);
  });
  const QString erro = Excluir();
  nDMConexao()->SetAntesDeExecutar(nullptr);
  EXPECT_EQ(erro, QStringLiteral("Falha ao confirmar."));
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Documentos(), 5);
  EXPECT_EQ(MovimentosDe(1), 2);
  // After the rollback document 1 is current again, all five rows are listed and its two movements
  // are back in the grid.
  EXPECT_EQ(Campo("CODIGODOCEMP")->AsInteger(), 1);
  EXPECT_EQ(Dados().RecordCount(), 5);
  EXPECT_EQ(Movimentos()->nClientDataSet->RecordCount(), 2);
}

// Another user changed the document meanwhile: its movements are not
// deleted by a delete that fails.
TEST_F(DocEmpFormTeste, AFailedDeleteKeepsTheMovements) {
  IrPara(1);
  // The row changes under the register, so the delete's comparison with the row as read fails.
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLODOCEMP set DESCRDOCEMP = 'Outra' where CODIGODOCEMP = 1"));
  EXPECT_EQ(Excluir(),
            QStringLiteral("O registro foi alterado ou excluído por outro usuário. Atualize os dados e tente novamente."));
  EXPECT_EQ(MovimentosDe(1), 2);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
}

// A movement typed and not saved belongs to the document being deleted: the
// user is asked first, as on closing the form, and whatever the answer the
// connection is never left inside a transaction, so the next save reaches
// the database for every user.
class DocEmpPendenteTeste : public DocEmpFormTeste {
 protected:
  void SetUp() override {
    DocEmpFormTeste::SetUp();
    IrPara(1);
    Pendente = Movimentos()->nClientDataSet;
    // A third movement the same as the last one: its post is refused.
    Pendente->Append();
    Pendente->FieldByName(QStringLiteral("TIPOLOCAL"))->SetAsString(QStringLiteral("2"));
    Pendente->FieldByName(QStringLiteral("CODIGODPTOESCRIT"))->SetAsInteger(1);
    Pendente->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("Digitado"));
  }
  // A later save of another document, read back through another connection.
  void GravarOutroEConferir() {
    // The check reads through a second connection, so it sees whether the save reached the
    // database and not only this connection.
    IrPara(3);
    Dados().Edit();
    Campo("DESCRDOCEMP")->SetAsString(QStringLiteral("Folha revisada"));
    ASSERT_EQ(ErroDe([&] { Dados().Post(); }), QString());
    const std::unique_ptr<TnDMConexao> outra = OutraConexao();
    QSqlQuery lida = outra->Executar(QStringLiteral("select DESCRDOCEMP from PROTOCOLODOCEMP where CODIGODOCEMP = 3"));
    ASSERT_TRUE(lida.next());
    EXPECT_EQ(lida.value(0).toString(), QStringLiteral("Folha revisada"));
  }

  // The question names the movement form's caption and offers to save before deleting.
  const QString kPergunta = QStringLiteral(
      "Há dados digitados e não gravados em \"Documento - Movimentação\".\nDeseja gravar antes de excluir?");
  TnClientDataSet *Pendente = nullptr;
  TnDialogosTeste FDialogos;
};

TEST_F(DocEmpPendenteTeste, NaoDropsTheTypedMovementAndDeletesTheDocumentWithItsMovements) {
  // "Não" drops the typed row (the grid returns to Browse) and the question is asked exactly once.
  FDialogos->ResponderTexto(QStringLiteral("Não"));
  EXPECT_EQ(Excluir(), QString());
  EXPECT_EQ(FDialogos->Textos(), QStringList{kPergunta});
  EXPECT_EQ(Pendente->State(), TnDataSetState::Browse);
  EXPECT_EQ(Documentos(), 4);
  EXPECT_EQ(MovimentosDe(1), 0);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  GravarOutroEConferir();
}

TEST_F(DocEmpPendenteTeste, SimWhoseMovementIsRefusedStopsTheDeleteWithItsMessage) {
  // With "Sim" the refused movement post stops the delete, and its message becomes the delete's
  // error.
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  EXPECT_EQ(Excluir(), QStringLiteral("O último movimento não pode ser igual ao que está sendo cadastrado."));
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Documentos(), 5);
  EXPECT_EQ(MovimentosDe(1), 2);
  // The typed movement waits for the user to mend it, under its document.
  EXPECT_EQ(Pendente->State(), TnDataSetState::Insert);
  EXPECT_EQ(Pendente->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("Digitado"));
  EXPECT_EQ(Campo("CODIGODOCEMP")->AsInteger(), 1);
  Pendente->Cancel();
  GravarOutroEConferir();
}

TEST_F(DocEmpPendenteTeste, SimSavesAnAcceptedMovementWhichThenGoesWithTheDocument) {
  // Location type '1' differs from the last movement, so the typed row is accepted, saved, and
  // then deleted with the document.
  Pendente->FieldByName(QStringLiteral("TIPOLOCAL"))->SetAsString(QStringLiteral("1"));
  FDialogos->ResponderTexto(QStringLiteral("Sim"));
  EXPECT_EQ(Excluir(), QString());
  EXPECT_EQ(Documentos(), 4);
  EXPECT_EQ(MovimentosDe(1), 0);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Pendente->RecordCount(), 0);
  GravarOutroEConferir();
}

TEST_F(DocEmpPendenteTeste, CancelarDeletesNothingAndKeepsWhatWasTyped) {
  FDialogos->ResponderTexto(QStringLiteral("Cancelar"));
  // "Cancelar" aborts with `EAbort` and shows no message, so the delete is expected to throw
  // rather than read through `ErroDe`.
  EXPECT_THROW(Dados().Delete(), EAbort);
  EXPECT_EQ(Documentos(), 5);
  EXPECT_EQ(MovimentosDe(1), 2);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Pendente->State(), TnDataSetState::Insert);
  EXPECT_EQ(Pendente->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("Digitado"));
  EXPECT_EQ(Campo("CODIGODOCEMP")->AsInteger(), 1);
}

// An edited movement that nothing was typed into is dropped without a
// question.
TEST_F(DocEmpFormTeste, AnUntouchedMovementRowAsksNothing) {
  IrPara(1);
  TnClientDataSet &movimentos = *Movimentos()->nClientDataSet;
  movimentos.Last();
  // Edit without any change: the row is dropped with no question and the delete goes ahead.
  movimentos.Edit();
  TnDialogosTeste dialogos;
  EXPECT_EQ(Excluir(), QString());
  EXPECT_TRUE(dialogos->Textos().isEmpty());
  EXPECT_EQ(Documentos(), 4);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
}

}  // namespace
