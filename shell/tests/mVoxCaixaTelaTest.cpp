// The archive box register as the user drives it from the main window: a
// location code that does not exist is refused naming the field.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <memory>
#include <optional>

#include "mVoxSMenu_U.h"
#include "nBancoTeste_U.h"
#include "nDMClientDataSet_U.h"
#include "nDialogosTeste_U.h"
#include "nInstalarUi_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include "nVisaoForm_U.h"

namespace {

class CaixaTelaTeste : public TnBancoTeste {
 protected:
  void SetUp() override {
    TnBancoTeste::SetUp();
    nInstalarUi();
    FDialogos.emplace();
    FMenu = std::make_unique<TmVoxSMenu>();
    FMenu->AbriPacotes();
    FMenu->ConfigurarVisualMenu();
    FMenu->show();
    QApplication::setActiveWindow(FMenu.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMenu.get()));
    FMenu->AbrirClasse(QStringLiteral("TmVoxDMProtocoloDocCaixa"));
    const QList<TnDataModule *> caixas = TnRegistro::Instancia().Instancias(QStringLiteral("TmVoxDMProtocoloDocCaixa"));
    ASSERT_EQ(caixas.size(), 1);
    FCaixas = dynamic_cast<TnDMClientDataSet *>(caixas.first());
    ASSERT_NE(FCaixas, nullptr);
    FVisao = TnVisaoForm::VisaoDe(FCaixas->Form());
    ASSERT_NE(FVisao, nullptr);
  }
  void TearDown() override {
    if (FCaixas && FCaixas->nClientDataSet->State() != TnDataSetState::Browse) FCaixas->nClientDataSet->Cancel();
    if (FMenu) FMenu->AreaMdi()->closeAllSubWindows();
    QCoreApplication::processEvents();
    TnRegistro::Instancia().DestruirTodos();
    if (FMenu) FMenu->Pacotes().DescarregarPacotes();
    FMenu.reset();
    FDialogos.reset();
    nDesinstalarUi();
    TnBancoTeste::TearDown();
  }
  QLineEdit *Editor(const char *campo) { return FVisao->findChild<QLineEdit *>(QLatin1String(campo)); }
  // Clicks into the field's editor, types the text over what it holds and
  // confirms it with Enter.
  void Digitar(const char *campo, const QString &texto) {
    QLineEdit *editor = Editor(campo);
    ASSERT_NE(editor, nullptr) << campo;
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(4, editor->height() / 2));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
  }

  std::optional<TnDialogosTeste> FDialogos;
  std::unique_ptr<TmVoxSMenu> FMenu;
  TnDMClientDataSet *FCaixas = nullptr;
  TnVisaoForm *FVisao = nullptr;
};

TEST_F(CaixaTelaTeste, ALocationThatDoesNotExistIsRefusedNamingTheLocationField) {
  QAbstractButton *incluir = nullptr;
  for (QAbstractButton *botao : FVisao->findChildren<QAbstractButton *>())
    if (botao->text().remove(u'&') == QStringLiteral("Incluir") && botao->isVisible()) {
      // The box's own, before the envelopes' below it.
      incluir = botao;
      break;
    }
  ASSERT_NE(incluir, nullptr);
  QTest::mouseClick(incluir, Qt::LeftButton);
  ASSERT_EQ(FCaixas->nClientDataSet->State(), TnDataSetState::Insert);
  Digitar("CODIGOEMPRESA", QStringLiteral("2"));
  Digitar("CODIGOESTAB", QStringLiteral("1"));
  Digitar("CODIGOLOCAL", QStringLiteral("9"));
  FDialogos->Roteiro().SetAceitarMensagens(true);
  // Saved from another field: the refusal brings the keyboard to the field.
  Editor("CODIGOESTAB")->setFocus();
  ASSERT_EQ(FVisao->window()->focusWidget(), Editor("CODIGOESTAB"));
  QTest::keyClick(Editor("CODIGOESTAB"), Qt::Key_F2);
  EXPECT_EQ(FVisao->window()->focusWidget(), Editor("CODIGOLOCAL"));
  const QString mensagem =
      QStringLiteral("O código 9 informado em Local não existe em Protocolo Local Caixa (PROTOCOLOLOCALCAIXA).");
  EXPECT_TRUE(FDialogos->Roteiro().Textos().contains(mensagem)) << FDialogos->Roteiro().Textos().join(u'\n').toStdString();
  EXPECT_FALSE(FDialogos->Roteiro().Textos().contains(
      QStringLiteral("O registro se refere a um código que não existe, ou está em uso em outro cadastro.")));
  // Nothing written, the row still in the user's hands with what was typed.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCCAIXA"), QStringLiteral("CODIGOLOCAL = 9")), 0);
  EXPECT_EQ(FCaixas->nClientDataSet->State(), TnDataSetState::Insert);
  EXPECT_EQ(Editor("CODIGOLOCAL")->text(), QStringLiteral("9"));

  // The location corrected, the box is saved.
  FDialogos->Roteiro().Limpar();
  Digitar("CODIGOLOCAL", QStringLiteral("1"));
  QTest::keyClick(Editor("CODIGOLOCAL"), Qt::Key_F2);
  EXPECT_EQ(FCaixas->nClientDataSet->State(), TnDataSetState::Browse) << FDialogos->Roteiro().Textos().join(u'\n').toStdString();
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCCAIXA")), 2);
}

}  // namespace
