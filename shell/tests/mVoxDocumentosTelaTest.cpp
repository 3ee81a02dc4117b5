// The company documents' window as the user drives it from the main window:
// the "Arquivado" mark beside the document number, the movement grid under
// the document, and Ctrl+N on the last movement opening the individual
// protocol modally, whose number the grid then shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "mVoxSMenu_U.h"
#include "nBancoTeste_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogosTeste_U.h"
#include "nInstalarUi_U.h"
#include "nPacotes_U.h"
#include "nParamsSalvosTeste_U.h"
#include "nRegistro_U.h"
#include "nSQLFuncoes_U.h"
#include "nVisaoCadastro_U.h"
#include "nVisaoForm_U.h"
#include "nVisaoPowerParam_U.h"

namespace {

// Runs `acao` on the next modal window to open, from inside its event loop;
// gives up after two seconds.
void AoAbrirModal(std::function<void(QWidget *janela)> acao) {
  // The clock is shared by every retry, so the two-second limit counts from this call and not from
  // each new attempt.
  auto relogio = std::make_shared<QElapsedTimer>();
  relogio->start();
  // The function is held through a shared pointer so that the lambda stored in it can queue a copy
  // of itself for the next attempt.
  auto tentar = std::make_shared<std::function<void()>>();
  *tentar = [acao = std::move(acao), relogio, tentar] {
    // The action runs only on a modal window that is already shown; a modal window that is not yet
    // visible waits for another attempt.
    QWidget *janela = QApplication::activeModalWidget();
    if (janela && janela->isVisible()) {
      acao(janela);
      *tentar = nullptr;
      return;
    }
    // Polls every 10 ms until 2000 ms have passed since the call. After that nothing more is
    // queued and `acao` never runs, so callers keep a flag such as `abriu` and check it.
    if (relogio->elapsed() < 2000) QTimer::singleShot(10, *tentar);
  };
  // A zero-delay timer runs at the first event loop to spin. When the caller then presses a key
  // that opens a modal dialog, that is the dialog's own loop, which is why the action runs inside
  // it.
  QTimer::singleShot(0, *tentar);
}

// Document 1 of establishment 2/1 went to the fiscal department, then out
// to the client; document 2 is filed in an envelope.
class DocumentosTelaTeste : public TnBancoTeste {
 protected:
  // The rows are written before the main window opens, so the data modules read them when the
  // register opens its form.
  void SetUp() override {
    TnBancoTeste::SetUp();
    // Document `doc` gets launch date day 10 + doc of the month, so day 11 for document 1 and day
    // 12 for document 2. ARQUIVADO is "1" only for document 2.
    for (int doc : {1, 2})
      ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, "
                                       "CODIGOESTAB, DATALCTOPRO, DESCRDOCEMP, ARQUIVADO) values (:c, 1, 2, 1, :d, "
                                       ":s, :a)"),
                        {doc, QDate(2026, 11, 10 + doc), QStringLiteral("Guias %1").arg(doc),
                         doc == 2 ? QStringLiteral("1") : QStringLiteral("0")});
    // Both movements belong to document 1. The second binds a typed null QVariant as its
    // department, so that column is NULL for sequence 2.
    for (int seq : {1, 2})
      ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCMOVIMENTO (CODIGODOCEMP, SEQDOCEMP, OBSERVACAO, "
                                       "TIPOLOCAL, CODIGODPTOESCRIT, DATALCTOPRO, DATAHORA, CODIGOUSUARIO, ORIGEMDADO) "
                                       "values (1, :s, :o, :t, :d, :l, :h, 1, 2)"),
                        {seq, seq == 1 ? QStringLiteral("Recebido") : QStringLiteral("Enviado ao cliente"),
                         seq == 1 ? QStringLiteral("1") : QStringLiteral("2"),
                         seq == 1 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)), QDate(2026, 11, 11),
                         QDateTime(QDate(2026, 11, 11), QTime(8, 0))});
    nInstalarUi();
    FDialogos.emplace();
    FMenu = std::make_unique<TmVoxSMenu>();
    FMenu->AbriPacotes();
    FMenu->ConfigurarVisualMenu();
    FMenu->show();
    // Key and mouse events sent later reach widgets only once this window is active, so the wait
    // is asserted before anything is driven.
    QApplication::setActiveWindow(FMenu.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMenu.get()));
    FMenu->AbrirClasse(QStringLiteral("TmVoxDMProtocoloDocEmp"));
    // Opening the class must leave exactly one instance in the registry; FDoc is that data module.
    const QList<TnDataModule *> docs = TnRegistro::Instancia().Instancias(QStringLiteral("TmVoxDMProtocoloDocEmp"));
    ASSERT_EQ(docs.size(), 1);
    FDoc = dynamic_cast<TnDMClientDataSet *>(docs.first());
    ASSERT_NE(FDoc, nullptr);
    // The document has a single detail, the movement data set. Its form holds the grid the tests
    // drive.
    ASSERT_EQ(FDoc->Detalhes().size(), 1);
    FMov = FDoc->Detalhes().first();
    ASSERT_NE(FMov->Form(), nullptr);
    FVisaoMov = TnVisaoForm::VisaoDe(FMov->Form());
    ASSERT_NE(FVisaoMov, nullptr);
    // Takes the first table view under the movement view; the tests assume it is the only grid
    // there.
    FGrade = FVisaoMov->findChild<QTableView *>();
    ASSERT_NE(FGrade, nullptr);
  }
  void TearDown() override {
    if (FMenu) FMenu->AreaMdi()->closeAllSubWindows();
    QCoreApplication::processEvents();
    TnRegistro::Instancia().DestruirTodos();
    if (FMenu) FMenu->Pacotes().DescarregarPacotes();
    FMenu.reset();
    FDialogos.reset();
    nDesinstalarUi();
    TnBancoTeste::TearDown();
  }
  // Looked up again on each call, because the label lives in the document's view. Gives null when
  // the form has no view.
  QLabel *Arquivado() {
    TnVisaoForm *visao = TnVisaoForm::VisaoDe(FDoc->Form());
    return visao ? visao->findChild<QLabel *>(QStringLiteral("lblArquivado")) : nullptr;
  }
  // Finds a column by its header caption and gives -1 when no header matches; callers assert the
  // result is 0 or more.
  int Coluna(const QString &titulo) {
    for (int i = 0; i < FGrade->model()->columnCount(); ++i)
      if (FGrade->model()->headerData(i, Qt::Horizontal).toString() == titulo) return i;
    return -1;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  TnParamsSalvosTeste FParams;
  std::optional<TnDialogosTeste> FDialogos;
  std::unique_ptr<TmVoxSMenu> FMenu;
  // These pointers do not own their objects. They stay valid only until TearDown destroys the
  // registry's instances.
  TnDMClientDataSet *FDoc = nullptr;
  TnDMClientDataSet *FMov = nullptr;
  TnVisaoForm *FVisaoMov = nullptr;
  QTableView *FGrade = nullptr;
};

// Document 1 is current after opening: it is not filed and has both movements. After Next,
// document 2 is filed and has none.
TEST_F(DocumentosTelaTeste, ArquivadoShowsBesideTheNumberOnlyForAFiledDocument) {
  QLabel *arquivado = Arquivado();
  ASSERT_NE(arquivado, nullptr);
  EXPECT_EQ(arquivado->text(), QStringLiteral("Arquivado"));
  EXPECT_TRUE(arquivado->isHidden());
  EXPECT_EQ(FGrade->model()->rowCount(), 2);
  // Lets the views react to the record change before the label and the grid are read.
  FDoc->nClientDataSet->Next();
  QApplication::processEvents();
  EXPECT_FALSE(Arquivado()->isHidden());
  EXPECT_EQ(FGrade->model()->rowCount(), 0);
}

TEST_F(DocumentosTelaTeste, CtrlNOnTheLastMovementOpensTheIndividualProtocolAndTheGridShowsItsNumber) {
  // Row 1 is the second movement, SEQDOCEMP 2, the last one.
  const QModelIndex ultima = FGrade->model()->index(1, 0);
  QTest::mouseClick(FGrade->viewport(), Qt::LeftButton, {}, FGrade->visualRect(ultima).center());
  ASSERT_EQ(FMov->nClientDataSet->FieldByName(QStringLiteral("SEQDOCEMP"))->AsInteger(), 2);

  // Set only inside the callback; it stays false if no modal window shows up within two seconds.
  bool abriu = false;
  // Armed before Ctrl+N, so the callback runs inside the dialog's loop. The key click below
  // returns only after the dialog has closed.
  AoAbrirModal([&](QWidget *janela) {
    QApplication::setActiveWindow(janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    auto *visao = janela->findChild<TnVisaoPowerParam *>();
    ASSERT_NE(visao, nullptr);
    abriu = true;
    // The document's values are fixed; the item text is the user's to change.
    QWidget *empresa = visao->EditorParametro(QStringLiteral("pCodigoEmpresa"));
    EXPECT_TRUE(!empresa || empresa->isHidden());
    auto *descricao = qobject_cast<QLineEdit *>(visao->EditorParametro(QStringLiteral("pDescricaoItem")));
    ASSERT_NE(descricao, nullptr);
    // The item text comes filled in from the movement's OBSERVACAO.
    EXPECT_EQ(descricao->text(), QStringLiteral("Enviado ao cliente"));
    descricao->setFocus();
    descricao->selectAll();
    QTest::keyClicks(descricao, QStringLiteral("Guias entregues ao cliente"));
    QTest::keyClick(descricao, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // F9 goes to whichever editor Tab left focused; afterwards no modal window may remain open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
  });
  FGrade->setFocus();
  QTest::keyClick(FGrade, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(abriu);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // The movement now points to protocol 1, and its grid row shows the same number in the
  // "Protocolo" column.
  EXPECT_EQ(FMov->nClientDataSet->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->AsLargeInt(), 1);
  const int coluna = Coluna(QStringLiteral("Protocolo"));
  ASSERT_GE(coluna, 0);
  EXPECT_EQ(FGrade->model()->index(1, coluna).data().toString(), QStringLiteral("1"));
  // The stored item carries the text typed over the prefilled observation.
  QSqlQuery item = nDMConexao()->Executar(QStringLiteral("select DESCRITEM from PROTOCOLOITEM where CODIGOPROTOCOLO = 1"));
  ASSERT_TRUE(item.next());
  EXPECT_EQ(item.value(0).toString(), QStringLiteral("Guias entregues ao cliente"));
  // No question or message was recorded during the whole flow.
  EXPECT_TRUE(FDialogos->Roteiro().Textos().isEmpty());
}

// A movement typed in the grid and not saved when the user deletes its
// document with Ctrl+Delete: the question about the typed row comes first;
// "Não" drops it, the document goes with its movements, the connection is
// left outside any transaction, and the next F2 is stored for every user.
TEST_F(DocumentosTelaTeste, DeletingADocumentWithATypedMovementAsksFirstAndTheNextSaveIsStored) {
  const int observacao = Coluna(QStringLiteral("Observação"));
  ASSERT_GE(observacao, 0);
  // Keys reach the grid only while its window is active.
  QApplication::setActiveWindow(FGrade->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(FGrade->window()));
  FGrade->setFocus();
  // Clicks the Observação cell of row 1; typing into it opens the cell editor.
  QTest::mouseClick(FGrade->viewport(), Qt::LeftButton, {},
                    FGrade->visualRect(FGrade->model()->index(1, observacao)).center());
  QTest::keyClicks(FGrade, QStringLiteral("Devolvido"));
  auto *celula = FGrade->viewport()->findChild<QLineEdit *>();
  ASSERT_NE(celula, nullptr);
  // Tab commits the editor into the data set without posting, which leaves it in Edit with
  // Modified set.
  QTest::keyClick(celula, Qt::Key_Tab);
  TnClientDataSet &movimentos = *FMov->nClientDataSet;
  ASSERT_EQ(movimentos.State(), TnDataSetState::Edit);
  ASSERT_TRUE(movimentos.Modified());

  auto *visao = dynamic_cast<TnVisaoCadastro *>(TnVisaoForm::VisaoDe(FDoc->Form()));
  ASSERT_NE(visao, nullptr);
  // Focus moves to the document's own editor, so Ctrl+Delete acts on the document and not on the
  // grid.
  QWidget *descricao = visao->Widget(QStringLiteral("DESCRDOCEMP"));
  ASSERT_NE(descricao, nullptr);
  descricao->setFocus();
  ASSERT_TRUE(descricao->hasFocus());
  // Both answers are queued before the key press, because both questions come up while Ctrl+Delete
  // is handled. They are used in the order the questions are asked.
  FDialogos->Roteiro().ResponderTexto(QStringLiteral("Sim"));
  FDialogos->Roteiro().ResponderTexto(QStringLiteral("Não"));
  QTest::keyClick(descricao, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(FDialogos->Roteiro().Textos(),
            (QStringList{QStringLiteral("Confirma a exclusão do registro?"),
                         QStringLiteral("Há dados digitados e não gravados em \"Documento - Movimentação\".\nDeseja "
                                        "gravar antes de excluir?")}));
  // Neither a transaction left open nor a movement still in Edit may survive the deletion.
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(movimentos.State(), TnDataSetState::Browse);
  // Both counts must be 0: the document row and every one of its movements are gone.
  QSqlQuery contagem = nDMConexao()->Executar(QStringLiteral(
      "select (select count(*) from PROTOCOLODOCEMP where CODIGODOCEMP = 1), (select count(*) from "
      "PROTOCOLODOCMOVIMENTO where CODIGODOCEMP = 1)"));
  ASSERT_TRUE(contagem.next());
  EXPECT_EQ(contagem.value(0).toInt(), 0);
  EXPECT_EQ(contagem.value(1).toInt(), 0);

  // The document shown now is 2: a new description, saved with F2.
  ASSERT_EQ(FDoc->nClientDataSet->FieldByName(QStringLiteral("CODIGODOCEMP"))->AsInteger(), 2);
  // Looked up again after the deletion; the view now shows document 2.
  auto *linha = qobject_cast<QLineEdit *>(visao->Widget(QStringLiteral("DESCRDOCEMP")));
  ASSERT_NE(linha, nullptr);
  // The document's window has the keyboard again once the questions are
  // gone.
  QApplication::setActiveWindow(linha->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(linha->window()));
  linha->setFocus();
  ASSERT_TRUE(linha->hasFocus());
  linha->selectAll();
  QTest::keyClicks(linha, QStringLiteral("Guias revisadas"));
  // F2 posts the document, so the data set is back in Browse.
  QTest::keyClick(linha, Qt::Key_F2);
  EXPECT_EQ(FDoc->nClientDataSet->State(), TnDataSetState::Browse);
  // A second connection sees only committed data, so reading the new text there proves the save
  // reached the database.
  const std::unique_ptr<TnDMConexao> outra = OutraConexao();
  QSqlQuery lida = outra->Executar(QStringLiteral("select DESCRDOCEMP from PROTOCOLODOCEMP where CODIGODOCEMP = 2"));
  ASSERT_TRUE(lida.next());
  EXPECT_EQ(lida.value(0).toString(), QStringLiteral("Guias revisadas"));
}

}  // namespace
