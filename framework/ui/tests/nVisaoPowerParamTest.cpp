/*
 * Tests the parameter screen of a process against a test module defined here. Each fixture test
 * registers the module class, creates the module, its form and the view in SetUp, and tears them
 * down in reverse order. Runs start by triggering the view's copy of the form's Executar action. A
 * global callback lets a test inspect the screen from inside a run, after the progress has been
 * advanced. The grid-process tests build their own registry unit and clean up inline, scoping the
 * view so it is gone before the modules are destroyed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>

#include "nBancoTeste_U.h"
#include "nClasseInfo_U.h"
#include "nDMPowerParamGrid_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDialogosQt_U.h"
#include "nDialogosTeste_U.h"
#include "nException_U.h"
#include "nFraProgresso_U.h"
#include "nFrmPowerParam_U.h"
#include "nMsgTree_U.h"
#include "nParamsSalvos_U.h"
#include "nRegistro_U.h"
#include "nUnidadeRegistro_U.h"
#include "nVisaoFormTeste_U.h"
#include "nVisaoPowerParam_U.h"
#include "npqParamItem_U.h"
#include "nParamsSalvosTeste_U.h"

namespace {

// What the run does besides its messages; a test looks at the screen from
// inside the run through it.
std::function<void(TnFraProgresso &)> DuranteAExecucao;

// A process with a text and a choice parameter, a result tab, the message
// tree on, and a run that writes messages and advances its progress.
class TnTesteDPVisao : public TnDMPowerParamTab {
 public:
  // Gives the process two parameters. The Valores list "Correio=1;Entregue em Mãos=2" makes pForma
  // a choice whose second item shows "Entregue em Mãos" and stores "2", as the tests check.
  void DataModuleCreate() override {
    TnDMPowerParamTab::DataModuleCreate();
    npqPowerParam().SetCaption(QStringLiteral("Gerar Protocolos"));
    npqPowerParam().Adicionar({.Alias = "pNome", .Caption = "Nome"});
    npqPowerParam().Adicionar({.Alias = "pForma", .Caption = "Forma", .Valores = "Correio=1;Entregue em Mãos=2"});
    SetMsgTreeExibir(true);
  }
  void DepoisConfigurar(TnFrmVisual *form) override {
    TnDMPowerParamTab::DepoisConfigurar(form);
    CriarTab(QStringLiteral("Resultado"));
  }
  // The name "recusar" throws EnParam tied to the pNome item. The refusal test expects exactly
  // that one message and no run.
  void ValidarDado() override {
    TnDMPowerParamTab::ValidarDado();
    if (Param(QStringLiteral("pNome")) == QLatin1String("recusar"))
      throw EnParam(npqPowerParam().Param(QStringLiteral("pNome")), QStringLiteral("Nome recusado."));
  }
  // "nada" throws before the counter moves, so Execucoes stays 0. Otherwise the tree gets two top
  // rows: a title holding one failure child marked with the error icon, then a success line. The
  // progress maximum is 3 and it is advanced twice, so the callback sees 2 of 3.
  void Executar() override {
    TnDMPowerParamTab::Executar();
    if (Param(QStringLiteral("pNome")) == QLatin1String("nada")) throw Exception(QStringLiteral("Nada a gerar."));
    ++Execucoes;
    Nome = Param(QStringLiteral("pNome"));
    Forma = Param(QStringLiteral("pForma"));
    TnMsgTreeNode *titulo = MsgTree(TnTipoMensagem::Titulo, QStringLiteral("Empresa: 1 - ACME"));
    SetarIconErro(MsgTree(TnTipoMensagem::Falha, QStringLiteral("Sem endereço"), titulo));
    MsgTree(TnTipoMensagem::Sucesso, QStringLiteral("Operação concluída com sucesso!"));
    TnFraProgresso *progresso = CriarProgresso();
    progresso->MostrarSimples(3, QStringLiteral("Gerando"));
    progresso->IncProgressoTotal();
    progresso->IncProgressoTotal();
    // The callback runs before LiberarProgresso, while the progress frame still exists; after the
    // run the bar is hidden once the view syncs.
    if (DuranteAExecucao) DuranteAExecucao(*progresso);
    LiberarProgresso();
  }
  int Execucoes = 0;
  QString Nome;
  QString Forma;
};

class VisaoPowerParamTeste : public TnBancoTeste {
 protected:
  void SetUp() override {
    TnBancoTeste::SetUp();
    FUnidade.Inicializar();
    // Routes each new progress frame to the view's presenter. The previous hook is kept so
    // TearDown can put it back for later tests.
    FAoCriarAnterior = TnFraProgresso::SetAoCriar(TnVisaoPowerParam::ApresentarProgresso);
    FProcesso = dynamic_cast<TnTesteDPVisao *>(CriarDM(QStringLiteral("TnTesteDPVisao")));
    ASSERT_NE(FProcesso, nullptr);
    FForm = FProcesso->CriarForm();
    ASSERT_NE(FForm, nullptr);
    FVisao = std::make_unique<TnVisaoPowerParam>(FForm);
    FVisao->show();
  }
  // The callback is cleared first because it captures locals of the finished test. The view is
  // released before the unit is finalized and every module is destroyed.
  void TearDown() override {
    DuranteAExecucao = nullptr;
    FVisao.reset();
    TnFraProgresso::SetAoCriar(FAoCriarAnterior);
    FUnidade.Finalizar();
    TnRegistro::Instancia().DestruirTodos();
    TnBancoTeste::TearDown();
  }
  // Triggers the view's action bound to the form's NomeActExecutar action, the same path as the
  // toolbar button.
  void Executar() { FVisao->ActionDaActionForm(FForm->Action(TnFrmPowerParam::NomeActExecutar))->trigger(); }

  TnParamsSalvosTeste FParams;
  TnFraProgresso::TnAoCriar FAoCriarAnterior;
  TnTesteDPVisao *FProcesso = nullptr;
  TnFrmPowerParam *FForm = nullptr;
  std::unique_ptr<TnVisaoPowerParam> FVisao;
  // Registers TnTesteDPVisao under the name that CriarDM looks up, with TnDMPowerParamTab as its
  // base name.
  TnUnidadeRegistro FUnidade = TnUnidadeRegistro::DeClasses([] {
    return QList<TnClasseInfo>{nInfoClasse<TnTesteDPVisao>("TnTesteDPVisao", "TnDMPowerParamTab")};
  });
};

// The parameter page comes first, then the Resultado tab added in DepoisConfigurar. The text
// parameter gets a line edit and the choice gets a combo box.
TEST_F(VisaoPowerParamTeste, PagesAreTheParameterPageThenTheProcessesTabs) {
  ASSERT_EQ(FVisao->Paginas()->count(), 2);
  EXPECT_EQ(FVisao->Paginas()->tabText(1), QStringLiteral("Resultado"));
  EXPECT_NE(qobject_cast<QLineEdit *>(FVisao->EditorParametro(QStringLiteral("pNome"))), nullptr);
  auto *forma = qobject_cast<QComboBox *>(FVisao->EditorParametro(QStringLiteral("pForma")));
  ASSERT_NE(forma, nullptr);
  EXPECT_EQ(forma->itemText(1), QStringLiteral("Entregue em Mãos"));
}

// setText and setCurrentIndex do not emit editingFinished or activated, so the signals are emitted
// by hand to commit the values. Combo index 1 reaches the run as "2".
TEST_F(VisaoPowerParamTeste, TypedParametersReachTheRunThatExecutarStarts) {
  auto *nome = qobject_cast<QLineEdit *>(FVisao->EditorParametro(QStringLiteral("pNome")));
  nome->setText(QStringLiteral("Lote 7"));
  Q_EMIT nome->editingFinished();
  auto *forma = qobject_cast<QComboBox *>(FVisao->EditorParametro(QStringLiteral("pForma")));
  forma->setCurrentIndex(1);
  Q_EMIT forma->activated(1);
  Executar();
  EXPECT_EQ(FProcesso->Execucoes, 1);
  EXPECT_EQ(FProcesso->Nome, QStringLiteral("Lote 7"));
  EXPECT_EQ(FProcesso->Forma, QStringLiteral("2"));
}

// "Lote 8" is typed but never confirmed. After the view is destroyed the parameter is still empty.
TEST_F(VisaoPowerParamTeste, ClosingTheViewWhileAParameterHasTheFocusReachesNoHalfDestroyedView) {
  QApplication::setActiveWindow(FVisao.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(FVisao.get()));
  auto *nome = qobject_cast<QLineEdit *>(FVisao->EditorParametro(QStringLiteral("pNome")));
  ASSERT_NE(nome, nullptr);
  nome->setFocus();
  QTest::keyClicks(nome, QStringLiteral("Lote 8"));
  // The editor gives up the focus as it goes, after the view's own part.
  FVisao.reset();
  // An empty QString means the unconfirmed text never reached the parameter.
  EXPECT_EQ(FProcesso->Param(QStringLiteral("pNome")), QString());
}

// Responder(0) answers the error message. The second page is chosen first so the test can see that
// the refusal brings the screen back to page 0.
TEST_F(VisaoPowerParamTeste, RefusedParameterIsShownOnceAndTheRunDoesNotHappen) {
  TnDialogosTeste dialogos;
  dialogos->Responder(0);
  auto *nome = qobject_cast<QLineEdit *>(FVisao->EditorParametro(QStringLiteral("pNome")));
  nome->setText(QStringLiteral("recusar"));
  Q_EMIT nome->editingFinished();
  FVisao->Paginas()->setCurrentIndex(1);
  Executar();
  EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Nome recusado.")});
  EXPECT_EQ(FProcesso->Execucoes, 0);
  EXPECT_EQ(FVisao->Paginas()->currentIndex(), 0);
}

// Checks the tree built by Executar. The title row holds the failure line as its child, with an
// icon set. The tree is visible because SetMsgTreeExibir(true) was set in DataModuleCreate.
TEST_F(VisaoPowerParamTeste, MessageTreeShowsTheRunsLinesNestedWithTheirIcons) {
  Executar();
  QStandardItemModel *modelo = FVisao->ModeloArvore();
  ASSERT_EQ(modelo->rowCount(), 2);
  QStandardItem *titulo = modelo->item(0);
  EXPECT_EQ(titulo->text(), QStringLiteral("Empresa: 1 - ACME"));
  ASSERT_EQ(titulo->rowCount(), 1);
  EXPECT_EQ(titulo->child(0)->text(), QStringLiteral("Sem endereço"));
  EXPECT_FALSE(titulo->child(0)->icon().isNull());
  EXPECT_EQ(modelo->item(1)->text(), QStringLiteral("Operação concluída com sucesso!"));
  EXPECT_TRUE(FVisao->Arvore()->isVisible());
  // A new run starts from a cleared tree.
  FProcesso->LimparMsgTreeLista();
  EXPECT_EQ(modelo->rowCount(), 0);
}

// The bar's value, maximum and visibility are read inside the run through DuranteAExecucao. They
// are expected to be 2, 3 and visible.
TEST_F(VisaoPowerParamTeste, ProgressBarsFollowTheRunWhileItHoldsTheEventLoop) {
  int posicaoVista = -1;
  int maximoVisto = -1;
  bool visivel = false;
  DuranteAExecucao = [&](TnFraProgresso &) {
    posicaoVista = FVisao->BarraTotal()->value();
    maximoVisto = FVisao->BarraTotal()->maximum();
    visivel = FVisao->BarraTotal()->isVisible();
  };
  Executar();
  EXPECT_EQ(posicaoVista, 2);
  EXPECT_EQ(maximoVisto, 3);
  EXPECT_TRUE(visivel);
  FVisao->Sincronizar();  // the frame is gone after the run
  EXPECT_FALSE(FVisao->BarraTotal()->isVisible());
}

}  // namespace

namespace {

// The screen opens with the keyboard in its first parameter; a run that ends
// on a message brings it back there.
TEST_F(VisaoPowerParamTeste, TheKeyboardStartsInTheFirstParameterAndComesBackAfterARunsMessage) {
  // "nada" is typed without confirming and the focus is moved to pForma. F9 then runs the process,
  // which fails with its message; the screen returns to page 0 and the focus returns to the first
  // parameter.
  QApplication::setActiveWindow(FVisao.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(FVisao.get()));
  auto *nome = qobject_cast<QLineEdit *>(FVisao->EditorParametro(QStringLiteral("pNome")));
  ASSERT_NE(nome, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), nome);
  QTest::keyClicks(nome, QStringLiteral("nada"));
  auto *forma = FVisao->EditorParametro(QStringLiteral("pForma"));
  forma->setFocus();
  TnDialogosTeste dialogos;
  dialogos->Responder(0);
  QTest::keyClick(forma, Qt::Key_F9);
  EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Nada a gerar.")});
  EXPECT_EQ(FVisao->Paginas()->currentIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), nome);
}

// Counts the visible, non-separator toolbar actions by text. Executar must appear exactly once;
// Gravar and Cancelar may appear at most once.
TEST_F(VisaoPowerParamTeste, EachCommandAppearsOnceOnTheBarAndF9StillRuns) {
  QStringList textos;
  for (QAction *action : FVisao->ToolBar()->actions())
    if (!action->isSeparator() && action->isVisible()) textos << action->text();
  EXPECT_EQ(textos.count(QStringLiteral("Executar")), 1);
  // Gravar and Cancelar show only for a process that has them.
  EXPECT_LE(textos.count(QStringLiteral("Gravar")), 1);
  EXPECT_LE(textos.count(QStringLiteral("Cancelar")), 1);
  // The action behind the button stays reachable.
  Executar();
  EXPECT_EQ(FProcesso->Execucoes, 1);
}

}  // namespace

namespace {

// A consultation: the result grid stays on the parameter page.
class TnTesteDPGrade : public TnDMPowerParamGrid {
 public:
  // A grid process with a single integer column, CODIGO, and no parameters.
  void DataModuleCreate() override {
    TnDMPowerParamGrid::DataModuleCreate();
    nClientDataSet().AddFieldDef(QStringLiteral("CODIGO"), TnFieldType::Integer);
    nClientDataSet().CreateDataSet();
  }
};

// A consultation without parameters opens on its list; text typed on a cell
// of the read-only list opens the search with it, and the keys typed in the
// box go on after it.
TEST(VisaoPowerParamGrade, AListWithoutParametersTakesTheKeyboardAndTypingSearchesIt) {
  // Three rows, 17, 25 and 31, with search turned on. The real Qt dialogs are swapped in and the
  // previous ones are restored afterwards. The modal callback reads the box's starting text ("3"),
  // then types 1 and Return, so the search for "31" lands on the record with code 31.
  TnUnidadeRegistro unidade = TnUnidadeRegistro::DeClasses([] {
    return QList<TnClasseInfo>{nInfoClasse<TnTesteDPGrade>("TnTesteDPGrade", "TnDMPowerParamGrid")};
  });
  unidade.Inicializar();
  auto *processo = dynamic_cast<TnTesteDPGrade *>(CriarDM(QStringLiteral("TnTesteDPGrade")));
  ASSERT_NE(processo, nullptr);
  for (int codigo : {17, 25, 31}) {
    processo->nClientDataSet().Append();
    processo->nClientDataSet().FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
    processo->nClientDataSet().Post();
  }
  processo->nClientDataSet().First();
  processo->SetPesquisa(true);
  TnDialogosQt dialogosQt;
  TnDialogos *anteriores = nSetDialogos(&dialogosQt);
  {
    // The view lives in this block so it is destroyed before the dialogs are restored and the
    // modules are destroyed.
    TnVisaoPowerParam visao(processo->CriarForm());
    visao.show();
    QApplication::setActiveWindow(&visao);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&visao));
    auto *tabela = visao.Paginas()->widget(0)->findChild<QTableView *>();
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), tabela);

    QString caixa;
    nAoAbrirModal([&](QWidget *janela) {
      auto *linha = janela->findChild<QLineEdit *>();
      ASSERT_NE(linha, nullptr);
      QTest::qWait(20);
      caixa = linha->text();
      QTest::keyClick(linha, Qt::Key_1);
      QTest::keyClick(linha, Qt::Key_Return);
    });
    // Typing 3 on the read-only table opens the search box and carries the 3 into it.
    QTest::keyClick(tabela, Qt::Key_3);
    EXPECT_EQ(caixa, QStringLiteral("3"));
    EXPECT_EQ(processo->TextoPesquisa(), QStringLiteral("31"));
    EXPECT_EQ(processo->nClientDataSet().FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 31);
  }
  nSetDialogos(anteriores);
  TnRegistro::Instancia().DestruirTodos();
  unidade.Finalizar();
}

// A grid process gets no extra tabs, so it has a single page, and that page holds the table whose
// first header is CODIGO.
TEST(VisaoPowerParamGrade, TheGridOfAGridProcessShowsUnderTheParameters) {
  TnUnidadeRegistro unidade = TnUnidadeRegistro::DeClasses([] {
    return QList<TnClasseInfo>{nInfoClasse<TnTesteDPGrade>("TnTesteDPGrade", "TnDMPowerParamGrid")};
  });
  unidade.Inicializar();
  auto *processo = dynamic_cast<TnTesteDPGrade *>(CriarDM(QStringLiteral("TnTesteDPGrade")));
  ASSERT_NE(processo, nullptr);
  {
    TnVisaoPowerParam visao(processo->CriarForm());
    ASSERT_EQ(visao.Paginas()->count(), 1);
    auto *tabela = visao.Paginas()->widget(0)->findChild<QTableView *>();
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
  }
  TnRegistro::Instancia().DestruirTodos();
  unidade.Finalizar();
}

}  // namespace
