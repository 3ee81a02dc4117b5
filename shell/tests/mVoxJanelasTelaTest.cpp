// Windows fit the main window: a register, a lookup or a process opens wholly
// inside the visible part of a small main window, beside the windows already
// open, as large as its contents need up to that part, and scrolls inside
// itself when it needs more, keeping the focused editor in sight.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <optional>

#include "mVoxSMenu_U.h"
#include "nBancoTeste_U.h"
#include "nDialogosTeste_U.h"
#include "nInstalarUi_U.h"
#include "nPacotes_U.h"
#include "nParamsSalvosTeste_U.h"
#include "nRegistro_U.h"
#include "nVisaoForm_U.h"
#include "nVisaoPowerParam_U.h"

namespace {

// The letter a caption's "&" marks; a null character when none.
QChar Acelerador(const QString &texto) {
  for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
    if (texto.at(i) != QLatin1Char('&')) continue;
    if (texto.at(i + 1) != QLatin1Char('&')) return texto.at(i + 1).toLower();
    ++i;
  }
  return {};
}

class JanelasTelaTeste : public TnBancoTeste {
 protected:
  void SetUp() override {
    TnBancoTeste::SetUp();
    nInstalarUi();
    nSetMostrarNaJanelaPrincipal([this](QWidget *visao, TnFrmVisual *form) { FMenu->MostrarNaAreaMdi(visao, form); });
    FDialogos.emplace();
    FMenu = std::make_unique<TmVoxSMenu>();
    FMenu->AbriPacotes();
    FMenu->ConfigurarVisualMenu();
    FMenu->CriarBtnToolBar();
  }
  void TearDown() override {
    if (FMenu) FMenu->AreaMdi()->closeAllSubWindows();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TnRegistro::Instancia().DestruirTodos();
    if (FMenu) FMenu->Pacotes().DescarregarPacotes();
    FMenu.reset();
    FDialogos.reset();
    nSetMostrarNaJanelaPrincipal(nullptr);
    nDesinstalarUi();
    TnBancoTeste::TearDown();
  }
  void MostrarMenu(int largura, int altura) {
    FMenu->resize(largura, altura);
    FMenu->show();
    QApplication::setActiveWindow(FMenu.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMenu.get()));
  }
  // Chooses the entry through the menu bar with the keys the captions mark
  // (Alt and the menu's letter, then each submenu's and the entry's letter);
  // gives the window that came up.
  QMdiSubWindow *EscolherNoMenu(const QStringList &caminho) {
    QList<QAction *> acoes = FMenu->menuBar()->actions();
    // The offscreen platform leaves a closed menu as the active window.
    if (QApplication::activeWindow() != FMenu.get()) {
      QApplication::setActiveWindow(FMenu.get());
      EXPECT_TRUE(QTest::qWaitForWindowActive(FMenu.get()));
    }
    QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : FMenu.get();
    for (qsizetype i = 0; i < caminho.size(); ++i) {
      QAction *achada = nullptr;
      for (QAction *acao : acoes)
        if (nTextoSemAcelerador(acao->text()) == caminho.at(i)) achada = acao;
      if (!achada) {
        ADD_FAILURE() << "sem o item " << caminho.at(i).toStdString();
        return nullptr;
      }
      const QChar letra = Acelerador(achada->text());
      const auto tecla = static_cast<Qt::Key>(Qt::Key_A + (letra.unicode() - u'a'));
      QTest::keyClick(alvo, tecla, i == 0 ? Qt::AltModifier : Qt::NoModifier);
      if (achada->menu()) {
        acoes = achada->menu()->actions();
        alvo = QApplication::activePopupWidget();
        if (!alvo) {
          ADD_FAILURE() << "o menu " << caminho.at(i).toStdString() << " não abriu";
          return nullptr;
        }
      }
    }
    QCoreApplication::processEvents();
    return FMenu->AreaMdi()->activeSubWindow();
  }
  // Presses a button of the main tool bar with the mouse.
  QMdiSubWindow *ClicarBotao(const QString &caption) {
    for (QAction *acao : FMenu->ToolBarPrincipal()->actions())
      if (acao->text() == caption) {
        QTest::mouseClick(FMenu->ToolBarPrincipal()->widgetForAction(acao), Qt::LeftButton);
        QCoreApplication::processEvents();
        return FMenu->AreaMdi()->activeSubWindow();
      }
    ADD_FAILURE() << "sem o botão " << caption.toStdString();
    return nullptr;
  }
  QRect Visivel() const { return QRect(QPoint(0, 0), FMenu->AreaMdi()->viewport()->size()); }
  // The window lies inside what the user sees, the area has nothing to
  // scroll, and the window's contents got at least what they cannot do
  // without.
  void VerificarEncaixe(QMdiSubWindow *janela) {
    ASSERT_NE(janela, nullptr);
    SCOPED_TRACE(janela->windowTitle().toStdString());
    EXPECT_TRUE(Visivel().contains(janela->geometry()))
        << "janela " << janela->geometry().x() << "," << janela->geometry().y() << " " << janela->width() << "x"
        << janela->height() << " numa área de " << Visivel().width() << "x" << Visivel().height();
    EXPECT_FALSE(FMenu->AreaMdi()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(FMenu->AreaMdi()->verticalScrollBar()->isVisible());
    QWidget *visao = janela->widget();
    EXPECT_GE(visao->width(), visao->minimumSizeHint().width());
    EXPECT_GE(visao->height(), visao->minimumSizeHint().height());
  }

  TnParamsSalvosTeste FParams;
  std::optional<TnDialogosTeste> FDialogos;
  std::unique_ptr<TmVoxSMenu> FMenu;
};

TEST_F(JanelasTelaTeste, RegistersOpenedByMouseAndKeysSitInsideASmallMainWindowBesideEachOther) {
  MostrarMenu(800, 600);
  QMdiSubWindow *documentos = ClicarBotao(QStringLiteral("Documentos"));
  ASSERT_NE(documentos, nullptr);
  EXPECT_EQ(documentos->windowTitle(), QStringLiteral("Documentos da Empresa"));
  VerificarEncaixe(documentos);
  QMdiSubWindow *rotas =
      EscolherNoMenu({QStringLiteral("Cadastros"), QStringLiteral("Clientes"), QStringLiteral("Rotas de Entrega")});
  ASSERT_NE(rotas, nullptr);
  ASSERT_NE(rotas, documentos);
  EXPECT_EQ(rotas->windowTitle(), QStringLiteral("Rotas de Entrega"));
  VerificarEncaixe(rotas);
  VerificarEncaixe(documentos);
  // The route's grid shows its rows in the room it got.
  auto *tabela = rotas->findChild<QTableView *>();
  ASSERT_NE(tabela, nullptr);
  EXPECT_GT(tabela->model()->rowCount(), 0);
  EXPECT_GT(tabela->viewport()->height(), tabela->rowHeight(0));
}

TEST_F(JanelasTelaTeste, ProcessOpenedByKeysOverAnotherWindowSitsInsideAndShowsItsWholeGridWhenThereIsRoom) {
  MostrarMenu(800, 600);
  QMdiSubWindow *pendentes = EscolherNoMenu(
      {QStringLiteral("Movimentos"), QStringLiteral("Documentos"), QStringLiteral("Documentos Pendentes")});
  ASSERT_NE(pendentes, nullptr);
  EXPECT_EQ(pendentes->windowTitle(), QStringLiteral("Documentos Pendentes"));
  VerificarEncaixe(pendentes);
  QMdiSubWindow *baixar =
      EscolherNoMenu({QStringLiteral("Movimentos"), QStringLiteral("Protocolos"), QStringLiteral("Baixar Protocolo")});
  ASSERT_NE(baixar, nullptr);
  EXPECT_EQ(baixar->windowTitle(), QStringLiteral("Baixar Protocolo"));
  VerificarEncaixe(baixar);
  baixar->close();
  QCoreApplication::processEvents();

  // Where the main window has room, the window opens as wide as its grid's
  // columns: the last one, "Baixar", is in sight without scrolling.
  FMenu->resize(1280, 800);
  QCoreApplication::processEvents();
  baixar =
      EscolherNoMenu({QStringLiteral("Movimentos"), QStringLiteral("Protocolos"), QStringLiteral("Baixar Protocolo")});
  ASSERT_NE(baixar, nullptr);
  VerificarEncaixe(baixar);
  auto *visao = dynamic_cast<TnVisaoPowerParam *>(baixar->widget());
  ASSERT_NE(visao, nullptr);
  QLineEdit *empresa = visao->TextoParametro(QStringLiteral("pCodigoEmpresa"));
  ASSERT_NE(empresa, nullptr);
  QTest::mouseClick(empresa, Qt::LeftButton);
  QTest::keyClicks(empresa, QStringLiteral("2"));
  QTest::keyClick(empresa, Qt::Key_F9);
  QCoreApplication::processEvents();
  auto *tabela = baixar->findChild<QTableView *>();
  ASSERT_NE(tabela, nullptr);
  ASSERT_TRUE(tabela->isVisible());
  int ultima = -1;
  for (int c = 0; c < tabela->model()->columnCount(); ++c)
    if (!tabela->isColumnHidden(c)) ultima = c;
  ASSERT_GE(ultima, 0);
  EXPECT_EQ(tabela->model()->headerData(ultima, Qt::Horizontal).toString(), QStringLiteral("Baixar"));
  EXPECT_LE(tabela->columnViewportPosition(ultima) + tabela->columnWidth(ultima), tabela->viewport()->width());
  EXPECT_FALSE(tabela->horizontalScrollBar()->isVisible());
}

TEST_F(JanelasTelaTeste, WindowLargerThanATinyMainWindowScrollsInsideItselfAndTabKeepsTheFocusInSight) {
  MostrarMenu(560, 330);
  QMdiSubWindow *documentos = ClicarBotao(QStringLiteral("Documentos"));
  ASSERT_NE(documentos, nullptr);
  VerificarEncaixe(documentos);
  auto *visao = dynamic_cast<TnVisaoForm *>(documentos->widget());
  ASSERT_NE(visao, nullptr);
  QScrollArea *rolagem = visao->Rolagem();
  ASSERT_NE(rolagem, nullptr);
  EXPECT_TRUE(rolagem->verticalScrollBar()->isVisible());
  // Tab walks the editors and the grid below them; each one the focus
  // reaches is brought into the window's sight.
  QWidget *inicio = QApplication::focusWidget();
  ASSERT_NE(inicio, nullptr);
  ASSERT_TRUE(documentos->isAncestorOf(inicio));
  bool rolou = false;
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    if (!rolagem->widget()->isAncestorOf(foco)) continue;
    const QRect noVisor(foco->mapTo(rolagem->viewport(), QPoint(0, 0)), foco->size());
    EXPECT_TRUE(rolagem->viewport()->rect().intersects(noVisor)) << foco->objectName().toStdString();
    rolou = rolou || rolagem->verticalScrollBar()->value() > 0;
  }
  EXPECT_TRUE(rolou);
}

TEST_F(JanelasTelaTeste, EveryModuleClassOpensInsideASmallMainWindowBesideAnOpenProcess) {
  MostrarMenu(800, 600);
  FMenu->AbrirClasse(QStringLiteral("TmVoxDPDocumentosPendentes"));
  QCoreApplication::processEvents();
  QStringList classes;
  for (const TnAction *action : FMenu->ActionList().Actions())
    if (action->Name().startsWith(QStringLiteral("actTmVox")) && !classes.contains(action->Name().mid(3)) &&
        action->Name() != QStringLiteral("actTmVoxDPDocumentosPendentes"))
      classes << action->Name().mid(3);
  ASSERT_GT(classes.size(), 40);
  for (const QString &classe : classes) {
    SCOPED_TRACE(classe.toStdString());
    FMenu->AbrirClasse(classe);
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow *> janelas = FMenu->AreaMdi()->subWindowList();
    // A lookup opens as a window of its own, not in the area.
    if (janelas.size() < 2) continue;
    VerificarEncaixe(janelas.last());
    janelas.last()->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// A register and a process ask the same question when "Fechar todas" would
// drop what was typed: the route's description typed over, the pending
// documents with a row marked.
TEST_F(JanelasTelaTeste, FecharTodasAsksTheSameQuestionForARegisterAndAProcessWithTypedWork) {
  MostrarMenu(800, 600);
  QMdiSubWindow *rotas =
      EscolherNoMenu({QStringLiteral("Cadastros"), QStringLiteral("Clientes"), QStringLiteral("Rotas de Entrega")});
  ASSERT_NE(rotas, nullptr);
  QWidget *linha = rotas->findChild<QWidget *>(QStringLiteral("pnlDESCRROTA"));
  ASSERT_NE(linha, nullptr);
  auto *descricao = linha->findChild<QLineEdit *>();
  ASSERT_NE(descricao, nullptr);
  QTest::mouseClick(descricao, Qt::LeftButton);
  descricao->selectAll();
  QTest::keyClicks(descricao, QStringLiteral("Rota Norte"));

  QMdiSubWindow *pendentes = EscolherNoMenu(
      {QStringLiteral("Movimentos"), QStringLiteral("Documentos"), QStringLiteral("Documentos Pendentes")});
  ASSERT_NE(pendentes, nullptr);
  auto *visao = dynamic_cast<TnVisaoPowerParam *>(pendentes->widget());
  ASSERT_NE(visao, nullptr);
  QLineEdit *competencia = visao->TextoParametro(QStringLiteral("pCompet"));
  ASSERT_NE(competencia, nullptr);
  QTest::mouseClick(competencia, Qt::LeftButton);
  QTest::keyClicks(competencia, QStringLiteral("032026"));
  QTest::keyClick(competencia, Qt::Key_F9);
  auto *tabela = pendentes->findChild<QTableView *>();
  ASSERT_NE(tabela, nullptr);
  ASSERT_GT(tabela->model()->rowCount(), 0);
  QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, tabela->visualRect(tabela->model()->index(0, 0)).center());
  QTest::keyClick(tabela, Qt::Key_M, Qt::ControlModifier);

  // Cancelar on both keeps both windows and what they hold.
  (*FDialogos)->ResponderTexto(QStringLiteral("Cancelar"));
  (*FDialogos)->ResponderTexto(QStringLiteral("Cancelar"));
  EscolherNoMenu({QStringLiteral("Janelas"), QStringLiteral("Fechar todas")});
  QCoreApplication::processEvents();
  const QStringList perguntas = (*FDialogos)->Textos();
  ASSERT_EQ(perguntas.size(), 2);
  const QString pergunta =
      QStringLiteral("Há dados digitados e não gravados em \"%1\".\nDeseja gravar antes de fechar?");
  EXPECT_TRUE(perguntas.contains(pergunta.arg(QStringLiteral("Rotas de Entrega"))));
  EXPECT_TRUE(perguntas.contains(pergunta.arg(QStringLiteral("Documentos Pendentes"))));
  EXPECT_EQ(FMenu->AreaMdi()->subWindowList().size(), 2);
  EXPECT_EQ(descricao->text(), QStringLiteral("Rota Norte"));

  // Não on both lets both go, nothing written.
  (*FDialogos)->ResponderTexto(QStringLiteral("Não"));
  (*FDialogos)->ResponderTexto(QStringLiteral("Não"));
  EscolherNoMenu({QStringLiteral("Janelas"), QStringLiteral("Fechar todas")});
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FMenu->AreaMdi()->subWindowList().isEmpty());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLOROTA"), QStringLiteral("DESCRROTA = 'Rota Norte'")), 0);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 0);
}

}  // namespace
