// Closing a process screen never drops typed work silently: in the main
// window, a screen whose Gravar is enabled asks on its close box, on "Fechar
// todas" and on leaving the program the question the registers ask; "Sim"
// saves (and a refused save keeps the screen), "Não" drops the work,
// "Cancelar" keeps the screen as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>

#include "mVoxDPArquivarDocs_U.h"
#include "mVoxDPDocumentosPendentes_U.h"
#include "mVoxDPGerarProtocolo_U.h"
#include "mVoxPkTeste_U.h"
#include "nDialogosTeste_U.h"
#include "nFrmMenuMorvane_U.h"
#include "nInstalarUi_U.h"
#include "nParamsSalvosTeste_U.h"
#include "nVisaoGrid_U.h"
#include "nVisaoPowerParam_U.h"
#include "npqParamItem_U.h"

namespace {

// Question text the close asks; %1 is filled with the screen's title via arg and compared exactly
// with what the scripted dialogs recorded.
const QString kPergunta =
    QStringLiteral("Há dados digitados e não gravados em \"%1\".\nDeseja gravar antes de fechar?");

// Shares FSub and FVisao between helpers: Abrir sets them, and Digitar, Tabela, ClicarLinha,
// FecharPelaMoldura and Aberta read them, so Abrir must run first in every test.
class FecharTelaTeste : public TmVoxCadastroTeste {
 protected:
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    nInstalarUi();
    // Scripted dialogs are created after nInstalarUi and reset before nDesinstalarUi, so TearDown
    // undoes SetUp in reverse order.
    FDialogos.emplace();
    FJanela = std::make_unique<TnFrmMenuMorvane>();
    // Routes every view a process shows into this window's MDI area; without it Abrir would find
    // no subwindow for the form.
    nSetMostrarNaJanelaPrincipal([this](QWidget *visao, TnFrmVisual *form) { FJanela->MostrarNaAreaMdi(visao, form); });
    FJanela->resize(800, 600);
    FJanela->show();
    Ativar();
  }
  void TearDown() override {
    // Closes any screen still open, and processEvents lets that work finish before the window is
    // destroyed.
    if (FJanela) FJanela->FecharJanelas();
    QCoreApplication::processEvents();
    FJanela.reset();
    nSetMostrarNaJanelaPrincipal(nullptr);
    FDialogos.reset();
    nDesinstalarUi();
    TmVoxCadastroTeste::TearDown();
  }
  // Keystrokes sent to the main window need it active; when it already is, nothing is done,
  // otherwise the test fails if activation does not arrive.
  void Ativar() {
    // The offscreen platform leaves a closed popup as the active window.
    if (QApplication::activeWindow() == FJanela.get()) return;
    QApplication::setActiveWindow(FJanela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FJanela.get()));
  }
  // The process of the class opened in the main window, as its menu entry
  // opens it.
  template <class T>
  T *Abrir(const QString &classe) {
    FJanela->AbrirClasse(classe);
    QCoreApplication::processEvents();
    const QList<TnDataModule *> abertos = TnRegistro::Instancia().Instancias(classe);
    // Takes the first registered instance of the class; a wrong type gives nullptr through
    // dynamic_cast.
    T *processo = abertos.isEmpty() ? nullptr : dynamic_cast<T *>(abertos.first());
    if (!processo) return nullptr;
    // When the subwindow or its TnVisaoPowerParam view is missing, nullptr is returned, so the
    // caller's ASSERT_NE stops the test.
    FSub = FJanela->JanelaDoForm(processo->Form());
    FVisao = FSub ? dynamic_cast<TnVisaoPowerParam *>(FSub->widget()) : nullptr;
    return FVisao ? processo : nullptr;
  }
  void Digitar(const QString &alias, const QString &texto) {
    // FVisao must be set by Abrir; an alias with no line edit fails the assertion and names the
    // alias.
    QLineEdit *editor = FVisao->TextoParametro(alias);
    ASSERT_NE(editor, nullptr) << alias.toStdString();
    // The click gives the editor focus so keyClicks types into it and Executar's F9 goes there.
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClicks(editor, texto);
  }
  void Executar() {
    // F9 goes to whichever widget has focus, normally the last editor typed into.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QCoreApplication::processEvents();
  }
  QTableView *Tabela(const QString &nomeGrid = QStringLiteral("nDBGrid")) const {
    // Looks the grid up by object name; "nDBGrid" is the default, while Gerar Protocolo passes
    // "nDBGridEh". A missing or differently typed child gives nullptr.
    auto *grid = dynamic_cast<TnVisaoGrid *>(FVisao->findChild<QWidget *>(nomeGrid));
    return grid ? grid->Tabela() : nullptr;
  }
  void ClicarLinha(QTableView *tabela, int linha) {
    // Skips hidden columns so the click lands on a shown cell of the row.
    int coluna = 0;
    while (coluna < tabela->model()->columnCount() && tabela->isColumnHidden(coluna)) ++coluna;
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {},
                      tabela->visualRect(tabela->model()->index(linha, coluna)).center());
  }
  // An entry of the window menu chosen with Alt+J and its letter.
  void Janelas(Qt::Key letra) {
    Ativar();
    // Alt+J opens the window menu, which becomes the active popup; the letter then picks its
    // entry, F for "Fechar todas" and S for leaving the program in these tests.
    QTest::keyClick(FJanela.get(), Qt::Key_J, Qt::AltModifier);
    QWidget *menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, letra);
    QCoreApplication::processEvents();
  }
  // The window's close box: the frame's system menu "Fechar", Ctrl+F4.
  void FecharPelaMoldura() {
    ASSERT_TRUE(FSub);
    // Focus on the subwindow so Ctrl+F4 reaches its frame rather than the editor inside.
    FSub->setFocus();
    QTest::keyClick(FSub.data(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
  }
  // Flushes deferred deletes so a subwindow closed with deleteLater is really gone and the
  // QPointer is null; false both when deleted and when merely hidden.
  bool Aberta() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return FSub && FSub->isVisible();
  }
  TnDialogosRoteiro &Dialogos() { return FDialogos->Roteiro(); }

  TnParamsSalvosTeste FParams;
  std::optional<TnDialogosTeste> FDialogos;
  std::unique_ptr<TnFrmMenuMorvane> FJanela;
  // QPointer turns null once the subwindow is deleted, which Aberta relies on after a close.
  QPointer<QMdiSubWindow> FSub;
  // Plain pointer set only by Abrir; valid only while FSub's subwindow lives.
  TnVisaoPowerParam *FVisao = nullptr;
};

// --- Documentos Pendentes

class DocumentosPendentesFecharTeste : public FecharTelaTeste {
 protected:
  // Opens Documentos Pendentes for competence 032026 and company 2 and runs it; every test here
  // expects those fixture rows, exactly 6.
  void SetUp() override {
    FecharTelaTeste::SetUp();
    FProcesso = Abrir<TmVoxDPDocumentosPendentes>(QStringLiteral("TmVoxDPDocumentosPendentes"));
    ASSERT_NE(FProcesso, nullptr);
    Digitar(QStringLiteral("pCompet"), QStringLiteral("032026"));
    Digitar(QStringLiteral("pCodigoEmpresa"), QStringLiteral("2"));
    Executar();
    ASSERT_NE(Tabela(), nullptr);
    ASSERT_EQ(Tabela()->model()->rowCount(), 6);
  }
  // Row count of PROTOCOLODOCMOVIMENTO, compared before and after to show that Não saved nothing.
  int Movimentos() { return Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO")); }

  TmVoxDPDocumentosPendentes *FProcesso = nullptr;
};

TEST_F(DocumentosPendentesFecharTeste, NothingMarkedClosesWithoutAQuestion) {
  // No row marked, so closing finishes with no question recorded.
  FecharPelaMoldura();
  EXPECT_FALSE(Aberta());
  EXPECT_TRUE(Dialogos().Perguntas().isEmpty());
}

TEST_F(DocumentosPendentesFecharTeste, AMarkedRowAsksOnTheCloseBoxCancelarKeepsItAndNaoDropsIt) {
  QTableView *tabela = Tabela();
  ClicarLinha(tabela, 0);
  // Ctrl+M marks the clicked row, which the assertion confirms as pending work.
  QTest::keyClick(tabela, Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(FProcesso->TemAlteracao());
  const int antes = Movimentos();

  // Answers are queued before the action and consumed in order by the dialogs it raises.
  Dialogos().ResponderTexto(QStringLiteral("Cancelar"));
  FecharPelaMoldura();
  ASSERT_TRUE(Aberta());
  EXPECT_EQ(Dialogos().Textos(), QStringList{kPergunta.arg(QStringLiteral("Documentos Pendentes"))});
  EXPECT_EQ(Dialogos().Perguntas().first().Opcoes,
            (QStringList{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}));
  EXPECT_TRUE(FProcesso->TemAlteracao());
  EXPECT_EQ(tabela->model()->rowCount(), 6);

  Dialogos().ResponderTexto(QStringLiteral("Não"));
  FecharPelaMoldura();
  EXPECT_FALSE(Aberta());
  // The second close asked again, so two texts: one per attempt.
  EXPECT_EQ(Dialogos().Textos().size(), 2);
  EXPECT_EQ(Movimentos(), antes);
}

TEST_F(DocumentosPendentesFecharTeste, FecharTodasWithAMarkedRowSavesItOnSim) {
  QTableView *tabela = Tabela();
  ClicarLinha(tabela, 3);
  QTest::keyClick(tabela, Qt::Key_M, Qt::ControlModifier);
  // Four answers consumed in this order: the close question, Gravar's confirmation, the field
  // dialog for the responsible user, then the final OK.
  Dialogos().ResponderTexto(QStringLiteral("Sim"));  // the close's question
  Dialogos().ResponderTexto(QStringLiteral("Sim"));  // Gravar's own confirmation
  Dialogos().ResponderCampos({{QStringLiteral("Usuário Responsável"), QStringLiteral("2")}});
  Dialogos().ResponderTexto(QStringLiteral("OK"));
  Janelas(Qt::Key_F);
  EXPECT_FALSE(Aberta());
  EXPECT_EQ(Dialogos().Textos().value(0), kPergunta.arg(QStringLiteral("Documentos Pendentes")));
  // The save wrote one movement for user 2, the value typed into "Usuário Responsável".
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCMOVIMENTO"), QStringLiteral("CODIGOUSUARIORESP = 2")), 1);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("CODIGODOCEMP = 4")), 1);
}

TEST_F(DocumentosPendentesFecharTeste, AHandAddedDocumentKeepsTheProgramOpenUntilTheUserLetsItGo) {
  QTableView *tabela = Tabela();
  ClicarLinha(tabela, 5);
  // Insert adds a hand-made row after the last one, taking the grid from 6 to 7 rows.
  QTest::keyClick(tabela, Qt::Key_Insert);
  QCoreApplication::processEvents();
  ASSERT_EQ(tabela->model()->rowCount(), 7);
  ASSERT_TRUE(FProcesso->TemAlteracao());

  // Leaving the program: Cancelar keeps it, and the new row, open.
  Dialogos().ResponderTexto(QStringLiteral("Cancelar"));
  // Key S leaves the program; Cancelar must keep both the main window and the screen.
  Janelas(Qt::Key_S);
  EXPECT_TRUE(FJanela->isVisible());
  ASSERT_TRUE(Aberta());
  EXPECT_EQ(tabela->model()->rowCount(), 7);
  // Sim, then Gravar's own confirmation answered Não: nothing saved, so the
  // screen and the program stay.
  Dialogos().ResponderTexto(QStringLiteral("Sim"));
  Dialogos().ResponderTexto(QStringLiteral("Não"));
  Janelas(Qt::Key_S);
  EXPECT_TRUE(FJanela->isVisible());
  ASSERT_TRUE(Aberta());
  EXPECT_EQ(tabela->model()->rowCount(), 7);
  // Não lets both go.
  Dialogos().ResponderTexto(QStringLiteral("Não"));
  Janelas(Qt::Key_S);
  EXPECT_FALSE(Aberta());
  EXPECT_FALSE(FJanela->isVisible());
  // Four texts: one question in the first round, question plus Gravar's confirmation in the
  // second, one question in the third: 1 + 2 + 1 = 4.
  EXPECT_EQ(Dialogos().Textos().size(), 4);
}

// --- Arquivar Documentos

TEST_F(FecharTelaTeste, ArquivarDocumentosStaysOpenWhenTheSaveOnClosingIsRefusedAndClosesOnceItSaves) {
  // Inserts unarchived document 301 so the grid has a row to mark.
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, "
                                   "CODIGOESTAB, DATALCTOPRO, DESCRDOCEMP, ARQUIVADO) values (301, 3, 2, 1, :d, "
                                   "'Documento', '0')"),
                    {QDate(2026, 11, 3)});
  auto *processo = Abrir<TmVoxDPArquivarDocs>(QStringLiteral("TmVoxDPArquivarDocs"));
  ASSERT_NE(processo, nullptr);
  Digitar(QStringLiteral("pCodigoCaixaPro"), QStringLiteral("1"));
  // pSomenteArq is set on the parameter itself rather than typed into an editor.
  processo->npqPowerParam().Param(QStringLiteral("pSomenteArq"))->SetAsString(QStringLiteral("0"));
  Executar();
  QTableView *tabela = Tabela();
  ASSERT_NE(tabela, nullptr);
  ASSERT_GE(tabela->model()->rowCount(), 1);
  ClicarLinha(tabela, 0);
  QTest::keyClick(tabela, Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(processo->TemAlteracao());

  // Updates to PROTOCOLODOCEMP fail during the first close, so the save on Sim is refused; they
  // are restored right after so the second attempt can succeed.
  FalharAtualizacoes(QStringLiteral("PROTOCOLODOCEMP"));
  // The refused save's message is accepted without a queued answer, and its text is among Textos.
  Dialogos().SetAceitarMensagens(true);
  Dialogos().ResponderTexto(QStringLiteral("Sim"));
  Dialogos().ResponderTexto(QStringLiteral("Diversos"));
  FecharPelaMoldura();
  VoltarAtualizacoes(QStringLiteral("PROTOCOLODOCEMP"));
  ASSERT_TRUE(Aberta());
  EXPECT_EQ(Dialogos().Textos().value(0), kPergunta.arg(QStringLiteral("Arquivar Documentos")));
  EXPECT_TRUE(Dialogos().Textos().join(u'|').contains(QStringLiteral("O banco de dados recusou a operação")))
      << Dialogos().Textos().join(QStringLiteral(" / ")).toStdString();
  EXPECT_TRUE(processo->TemAlteracao());
  // The refused save left no archive row for document 301.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGODOCEMP = 301")), 0);

  Dialogos().ResponderTexto(QStringLiteral("Sim"));
  Dialogos().ResponderTexto(QStringLiteral("Diversos"));
  // Same answers as before; with updates restored the save succeeds and the screen closes.
  FecharPelaMoldura();
  EXPECT_FALSE(Aberta());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGODOCEMP = 301")), 1);
}

// --- Gerar Protocolo

TEST_F(FecharTelaTeste, GerarProtocoloWithSelectedItemsAsksAndSavesTheProtocolsOnSim) {
  auto *processo = Abrir<TmVoxDPGerarProtocolo>(QStringLiteral("TmVoxDPGerarProtocolo"));
  ASSERT_NE(processo, nullptr);
  // Sets parameters by name directly, with no editor interaction.
  auto p = [&](const char *nome, const char *valor) {
    processo->npqPowerParam().Param(QLatin1String(nome))->SetAsString(QLatin1String(valor));
  };
  p("pDataInicial", "01/11/2026");
  p("pDataFinal", "30/11/2026");
  p("pTipoData", "1");
  p("pFormaGer", "2");
  p("pTipo", "1");
  p("pListarDebitos", "0");
  Digitar(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
  Executar();
  QTableView *protocolos = Tabela(QStringLiteral("nDBGridEh"));
  ASSERT_NE(protocolos, nullptr);
  ASSERT_GT(protocolos->model()->rowCount(), 0);
  ClicarLinha(protocolos, 0);
  // Ctrl+Insert on the focused grid selects the clicked item, which makes the screen report
  // pending work.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ControlModifier);
  ASSERT_TRUE(processo->TemAlteracao());
  // Protocol count before closing; Cancelar must leave it unchanged and Sim must raise it.
  const int antes = Contar(QStringLiteral("PROTOCOLO"));

  Dialogos().ResponderTexto(QStringLiteral("Cancelar"));
  FecharPelaMoldura();
  ASSERT_TRUE(Aberta());
  EXPECT_EQ(Dialogos().Textos(), QStringList{kPergunta.arg(QStringLiteral("Gerar Protocolo"))});
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), antes);

  // Only one answer is queued here: Sim to the close question.
  Dialogos().ResponderTexto(QStringLiteral("Sim"));
  FecharPelaMoldura();
  EXPECT_FALSE(Aberta());
  EXPECT_GT(Contar(QStringLiteral("PROTOCOLO")), antes);
  // After saving, the number of debits given a protocol equals the number of protocol items.
  EXPECT_EQ(Contar(QStringLiteral("DEBITOFEDERAL"), QStringLiteral("CODIGOPROTOCOLO is not null")),
            Contar(QStringLiteral("PROTOCOLOITEM")));
}

}  // namespace
