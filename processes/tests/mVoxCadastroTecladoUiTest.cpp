// The registers on screen, driven with the keyboard and the mouse: where
// Incluir leaves the keyboard, and the keys of the movement grid under a
// document.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <optional>

#include "mVoxPkTeste_U.h"
#include "nDialogosTeste_U.h"
#include "nFrmCadastro_U.h"
#include "nInstalarUi_U.h"
#include "nParamsSalvosTeste_U.h"
#include "nVisaoCadastro_U.h"
#include "nVisaoForm_U.h"

namespace {

class CadastroTecladoTeste : public TmVoxCadastroTeste {
 protected:
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    nInstalarUi();
    FDialogos.emplace();
  }
  void TearDown() override {
    FVisao.reset();
    FDialogos.reset();
    nDesinstalarUi();
    TmVoxCadastroTeste::TearDown();
  }
  // The register of the class on screen, in an active window.
  TnDMClientDataSet *Mostrar(const QString &classe) {
    TnDMClientDataSet *dm = Criar(classe);
    if (!dm) return nullptr;
    FVisao.reset(nCriarVisao(dm->CriarForm()));
    FVisao->show();
    QApplication::setActiveWindow(FVisao.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(FVisao.get()));
    return dm;
  }
  TnVisaoCadastro *Cadastro() const { return dynamic_cast<TnVisaoCadastro *>(FVisao.get()); }
  // The button of a form action on the view's tool bar (the one of `visao`).
  static QWidget *Botao(TnVisaoForm *visao, const QString &action) {
    QAction *acao = visao->ActionDaActionForm(visao->Form()->Action(action));
    return acao ? visao->ToolBar()->widgetForAction(acao) : nullptr;
  }
  static QString Texto(QWidget *editor) {
    auto *linha = qobject_cast<QLineEdit *>(editor);
    return linha ? linha->text() : QString();
  }
  TnDialogosRoteiro &Dialogos() { return FDialogos->Roteiro(); }
  // Types each character where the keyboard is (the first one opens a grid
  // cell's editor, which takes the rest).
  static void Digitar(const QString &texto) {
    for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }

  TnParamsSalvosTeste FParams;
  std::optional<TnDialogosTeste> FDialogos;
  std::unique_ptr<QWidget> FVisao;
};

// Incluir by the button and by Ctrl+Ins leaves the keyboard in the
// description: the proposed code stays what the register proposed.
TEST_F(CadastroTecladoTeste, IncluirPutsTheKeyboardInTheTypesDescriptionNotInItsProposedCode) {
  TnDMClientDataSet *tipos = Mostrar(QStringLiteral("TmVoxDMProtocoloTipoDoc"));
  ASSERT_NE(tipos, nullptr);
  const int proximo = Contar(QStringLiteral("PROTOCOLOTIPODOC")) + 1;
  QWidget *codigo = Cadastro()->Widget(QStringLiteral("CODIGOTIPODOC"));
  QWidget *descricao = Cadastro()->Widget(QStringLiteral("DESCRTIPODOC"));
  codigo->setFocus();

  QTest::mouseClick(Botao(Cadastro(), QStringLiteral("actDataSetInsert")), Qt::LeftButton);
  ASSERT_TRUE(descricao->hasFocus());
  EXPECT_EQ(Texto(codigo), QString::number(proximo));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3650 Guias do ISS"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // Gerar Automaticamente: Sim
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // Período: Indefinido
  QWidget *envelope = Cadastro()->Widget(QStringLiteral("GERARENVELOPE"));
  envelope->setFocus();
  QTest::keyClick(envelope, Qt::Key_Down);  // Gerar Envelope: Sim
  descricao->setFocus();
  QTest::keyClick(descricao, Qt::Key_F2);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLOTIPODOC"),
                   QStringLiteral("CODIGOTIPODOC = %1 and DESCRTIPODOC = '3650 Guias do ISS'").arg(proximo)),
            1);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLOTIPODOC"), QStringLiteral("CODIGOTIPODOC = 3650")), 0);

  // Ctrl+Ins from a list: the description again, the next code.
  QWidget *periodo = Cadastro()->Widget(QStringLiteral("PERIODODOC"));
  periodo->setFocus();
  QTest::keyClick(periodo, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_TRUE(descricao->hasFocus());
  EXPECT_EQ(Texto(codigo), QString::number(proximo + 1));
  EXPECT_TRUE(Texto(descricao).isEmpty());
}

class DocumentosTecladoTeste : public CadastroTecladoTeste {
 protected:
  void SetUp() override {
    CadastroTecladoTeste::SetUp();
    ExecutarSQLDireto(
        QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, CODIGOESTAB, "
                       "DATALCTOPRO, DESCRDOCEMP, ARQUIVADO) values (1, 1, 2, 1, :d, 'Guias', '0')"),
        {QDate(2026, 11, 10)});
    FDoc = Mostrar(QStringLiteral("TmVoxDMProtocoloDocEmp"));
    ASSERT_NE(FDoc, nullptr);
    ASSERT_EQ(FDoc->Detalhes().size(), 1);
    FMov = FDoc->Detalhes().first();
    FVisaoMov = TnVisaoForm::VisaoDe(FMov->Form());
    ASSERT_NE(FVisaoMov, nullptr);
    FGrade = FVisaoMov->findChild<QTableView *>();
    ASSERT_NE(FGrade, nullptr);
  }
  int Coluna(const QString &titulo) const {
    for (int i = 0; i < FGrade->model()->columnCount(); ++i)
      if (FGrade->model()->headerData(i, Qt::Horizontal).toString() == titulo) return i;
    return -1;
  }
  TnDMClientDataSet *FDoc = nullptr;
  TnDMClientDataSet *FMov = nullptr;
  TnVisaoForm *FVisaoMov = nullptr;
  QTableView *FGrade = nullptr;
};

// The document's Incluir pressed while the keyboard is in the movement grid:
// what is typed next is the new document's type, not a movement of it.
TEST_F(DocumentosTecladoTeste, IncluirOfTheDocumentTakesTheKeyboardOutOfTheMovementGrid) {
  FGrade->setFocus();
  QTest::mouseClick(Botao(Cadastro(), QStringLiteral("actDataSetInsert")), Qt::LeftButton);
  QWidget *tipo = Cadastro()->Widget(QStringLiteral("CODIGOTIPODOC"));
  ASSERT_TRUE(tipo->hasFocus());
  QTest::keyClicks(tipo, QStringLiteral("7"));
  EXPECT_EQ(Texto(tipo), QStringLiteral("7"));
  EXPECT_EQ(FMov->nClientDataSet->State(), TnDataSetState::Browse);
  EXPECT_EQ(FMov->nClientDataSet->RecordCount(), 0);
  EXPECT_EQ(Texto(Cadastro()->Widget(QStringLiteral("CODIGODOCEMP"))), QStringLiteral("2"));
}

// A movement typed by keys alone: the new row starts in the observation, the
// sequence is the register's, Alt+Down opens the place's list without
// leaving the row, and Tab past the last cell saves the row and leaves the
// grid with no empty row behind.
TEST_F(DocumentosTecladoTeste, AMovementIsTypedByKeysFromItsObservationToItsLastCell) {
  const int observacao = Coluna(QStringLiteral("Observação"));
  const int tipoLocal = Coluna(QStringLiteral("Tipo Local"));
  ASSERT_GE(observacao, 0);
  ASSERT_GE(tipoLocal, 0);
  FGrade->setFocus();
  QTest::keyClick(FGrade, Qt::Key_Insert, Qt::ControlModifier);
  ASSERT_EQ(FMov->nClientDataSet->State(), TnDataSetState::Insert);
  EXPECT_TRUE(FGrade->hasFocus());
  EXPECT_EQ(FGrade->currentIndex().column(), observacao);
  Digitar(QStringLiteral("Devolvido pelo cliente"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(FGrade->currentIndex().column(), tipoLocal);

  QTest::keyClick(FGrade, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(FMov->nClientDataSet->State(), TnDataSetState::Insert);
  auto *lista = qobject_cast<QComboBox *>(FGrade->indexWidget(FGrade->currentIndex()));
  ASSERT_NE(lista, nullptr);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(lista->currentText(), QStringLiteral("Externo"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the department is closed to an external place
  EXPECT_EQ(FGrade->model()->headerData(FGrade->currentIndex().column(), Qt::Horizontal).toString(),
            QStringLiteral("Responsável"));
  Digitar(QStringLiteral("1"));

  Dialogos().Responder(1);  // "Deseja gerar um protocolo desta movimentação?" Não
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("Deseja gerar um protocolo desta movimentação?")});
  EXPECT_EQ(FMov->nClientDataSet->State(), TnDataSetState::Browse);
  EXPECT_EQ(FMov->nClientDataSet->RecordCount(), 1);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO"),
                   QStringLiteral("CODIGODOCEMP = 1 and SEQDOCEMP = 1 and OBSERVACAO = 'Devolvido pelo cliente' "
                                  "and TIPOLOCAL = '2' and CODIGOUSUARIORESP = 1")),
            1);
  // The keyboard went on to the next control, the document's first editor:
  // Enter there runs nothing.
  QWidget *foco = QApplication::focusWidget();
  ASSERT_EQ(foco, Cadastro()->Widget(QStringLiteral("CODIGODOCEMP")));
  QTest::keyClick(foco, Qt::Key_Return);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 1);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 0);
}

}  // namespace

namespace {

// The envelopes under a box: a new envelope row starts in its description,
// the envelope's number being the register's.
TEST_F(CadastroTecladoTeste, ANewEnvelopeStartsInItsDescription) {
  TnDMClientDataSet *caixas = Mostrar(QStringLiteral("TmVoxDMProtocoloDocCaixa"));
  ASSERT_NE(caixas, nullptr);
  ASSERT_FALSE(caixas->nClientDataSet->IsEmpty());
  ASSERT_EQ(caixas->Detalhes().size(), 1);
  TnDMClientDataSet *envelopes = caixas->Detalhes().first();
  TnVisaoForm *visao = TnVisaoForm::VisaoDe(envelopes->Form());
  ASSERT_NE(visao, nullptr);
  auto *grade = visao->findChild<QTableView *>();
  ASSERT_NE(grade, nullptr);
  const int antes = envelopes->nClientDataSet->RecordCount();
  grade->setFocus();
  QTest::mouseClick(Botao(visao, QStringLiteral("actDataSetInsert")), Qt::LeftButton);
  ASSERT_EQ(envelopes->nClientDataSet->State(), TnDataSetState::Insert);
  EXPECT_TRUE(grade->hasFocus());
  EXPECT_EQ(grade->model()->headerData(grade->currentIndex().column(), Qt::Horizontal).toString(),
            QStringLiteral("Descrição"));
  Digitar(QStringLiteral("7 Guias"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  envelopes->nClientDataSet->Post();
  EXPECT_EQ(envelopes->nClientDataSet->RecordCount(), antes + 1);
  EXPECT_EQ(envelopes->nClientDataSet->FieldByName(QStringLiteral("DESCRENVELOPE"))->AsString(),
            QStringLiteral("7 Guias"));
  EXPECT_EQ(envelopes->nClientDataSet->FieldByName(QStringLiteral("CODIGOENVELOPE"))->AsInteger(), antes + 1);
}

}  // namespace
