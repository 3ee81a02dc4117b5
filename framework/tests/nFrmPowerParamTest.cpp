/*
 * Exercises the parameter form of a tab process and of a grid process, using two data modules that
 * the fixture registers by name. The tests check that the form is built once, which pages and
 * parameters it shows, and how its Executar, Gravar, Cancelar, page change and close react to the
 * process's state. TnTesteDPFormulario records each hook the form calls into: the forms
 * configured, runs, cancellations, pages left and save senders. That lets a test assert both
 * whether a call happened and how many times. Each test gets its form from CriarForm before
 * touching it, and TearDown finishes the registration unit before calling DestruirTodos on the
 * registry.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>

#include "nBancoTeste_U.h"
#include "nClasseInfo_U.h"
#include "nDBGrid_U.h"
#include "nDMPowerParamGrid_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDialogosTeste_U.h"
#include "nException_U.h"
#include "nFraCtrlParam_U.h"
#include "nFrmPowerParam_U.h"
#include "nPainel_U.h"
#include "nParamsSalvos_U.h"
#include "nRegistro_U.h"
#include "nUnidadeRegistro_U.h"
#include "nParamsSalvosTeste_U.h"

namespace {

// A tab process like the pending documents: a month and a company, a tab
// made once the form exists, Gravar and Cancelar on, and a refusal of its own
// for a company it does not serve.
class TnTesteDPFormulario : public TnDMPowerParamTab {
 public:
  // Three parameters are declared here. pCompet is required and empty, so a first run fails
  // validation. pCodigoEmpresa takes several codes. Turning Gravar and Cancelar on here makes
  // their buttons visible as soon as the form exists.
  void DataModuleCreate() override {
    TnDMPowerParamTab::DataModuleCreate();
    npqPowerParam().SetCaption(QStringLiteral("Documentos Pendentes"));
    npqPowerParam().Adicionar(
        {.Alias = "pCompet", .Caption = "Competência", .Obrigatorio = true, .Dicionario = "DICDATAMESANO"});
    npqPowerParam().Adicionar(
        {.Alias = "pCodigoEmpresa", .Caption = "Empresa", .Dicionario = "CODIGOEMPRESA", .MultiSelecao = true});
    // pOculto is declared with Visivel false, so ParametrosExibidos is expected to list only
    // pCompet and pCodigoEmpresa; this item is what shows that invisible parameters stay off the
    // page.
    npqPowerParam().Adicionar({.Alias = "pOculto", .Visivel = false});
    SetActionGravar(true);
    SetActionCancelar(true);
  }
  // Returning FClasseForm rather than a constant lets a test change the class name before
  // CriarForm and make the form be created by registered name.
  QString GetFormClass() const override { return FClasseForm; }
  // Each form passed in is recorded, so the first test can assert this ran exactly once, for the
  // one form. CriarTab adds page 1 after the parameter page. The changed state is then set to
  // false, so every test starts with nothing awaiting Gravar and both buttons disabled.
  void DepoisConfigurar(TnFrmVisual *form) override {
    TnDMPowerParamTab::DepoisConfigurar(form);
    FormsConfigurados << form;
    CriarTab(QStringLiteral("Documentos Pendentes"));
    SetTemAlteracao(false);
  }
  // The base validation runs first, and it is what refuses an empty pCompet. Only after it passes
  // is company "3" refused, with an EnParam carrying that parameter's item; the form uses that
  // item to focus pCodigoEmpresa's editor. A multi-selection such as "1;2" is not equal to "3" and
  // passes.
  void ValidarDado() override {
    TnDMPowerParamTab::ValidarDado();
    if (Param(QStringLiteral("pCodigoEmpresa")) == QLatin1String("3"))
      throw EnParam(npqPowerParam().Param(QStringLiteral("pCodigoEmpresa")), QStringLiteral("Empresa inativa."));
  }
  // Execucoes rises only after the base run returns without throwing, so a run refused in
  // validation leaves it at 0.
  void Executar() override {
    TnDMPowerParamTab::Executar();
    ++Execucoes;
  }
  // Every page index being left is recorded, even when the change is refused. Leaving is permitted
  // only while nothing awaits Gravar. For example, going from page 0 to 1, then refusing a return
  // to 0, records {0, 1}.
  void nPageControlOnChanging(int indicePagina, bool &permitir) override {
    PaginasDeixadas << indicePagina;
    permitir = !TemAlteracao();
  }
  // The sender is recorded before any refusal, so a test sees that Gravar was attempted even when
  // RecusaGravar makes it throw. DeixarPendente keeps TemAlteracao true after a successful save,
  // which is what makes a close after "Sim" keep the form open.
  void actGravarExecute(QObject *sender) override {
    TnDMPowerParamTab::actGravarExecute(sender);
    Remetentes << sender;
    if (!RecusaGravar.isEmpty()) throw Exception(RecusaGravar);
    if (!DeixarPendente) SetTemAlteracao(false);
  }
  // Each cancellation is counted and the changed state is cleared, so the Gravar and Cancelar
  // buttons return to disabled.
  void actCancelarExecute(QObject *sender) override {
    TnDMPowerParamTab::actCancelarExecute(sender);
    ++Cancelamentos;
    SetTemAlteracao(false);
  }

  // The default name is the base form's, so CriarForm builds a plain TnFrmPowerParam unless a test
  // replaces it.
  QString FClasseForm = QStringLiteral("TnFrmPowerParam");
  QList<TnFrmVisual *> FormsConfigurados;
  int Execucoes = 0;
  int Cancelamentos = 0;
  QList<int> PaginasDeixadas;
  QList<QObject *> Remetentes;
  QString RecusaGravar;         // the save raises this message when set
  bool DeixarPendente = false;  // the save ends with the changes still awaiting Gravar
};

// A consultation whose select the base run loads.
class TnTesteDPGrade : public TnDMPowerParamGrid {
 public:
  // The grid process declares one multi-selection parameter and a two-column select. Its grid has
  // no columns until Executar loads the select; after that it has CODIGOEMPRESA and NOMEEMPRESA,
  // and the test database returns three rows.
  void DataModuleCreate() override {
    TnDMPowerParamGrid::DataModuleCreate();
    npqPowerParam().Adicionar({.Alias = "pCodigoEmpresa", .Dicionario = "CODIGOEMPRESA", .MultiSelecao = true});
    SetSQLConsulta(QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA order by CODIGOEMPRESA"));
  }
};

// A form of a module library, registered by name.
class TnTesteFrmGerar : public TnFrmPowerParam {
 public:
  using TnFrmPowerParam::TnFrmPowerParam;
  // Answering with its own name lets the registry check below tell this form apart from the base
  // class.
  QString ClassName() const override { return QStringLiteral("TnTesteFrmGerar"); }
  // Its own name is compared case-insensitively before the check is handed to the base, so the
  // form answers true both for "TnTesteFrmGerar" and for any ancestor of TnFrmPowerParam.
  bool HerdaDe(const QString &nome) const override {
    return nome.compare(ClassName(), Qt::CaseInsensitive) == 0 || TnFrmPowerParam::HerdaDe(nome);
  }
};

class TnFrmPowerParamTest : public TnBancoTeste {
 protected:
  // Inicializar must run before CriarDM so that "TnTesteDPFormulario" can be found by name. The
  // dynamic_cast plus ASSERT stops the test if the lookup fails or yields another type; a fatal
  // failure in SetUp skips the test body.
  void SetUp() override {
    TnBancoTeste::SetUp();
    FUnidade.Inicializar();
    FProcesso = dynamic_cast<TnTesteDPFormulario *>(CriarDM(QStringLiteral("TnTesteDPFormulario")));
    ASSERT_NE(FProcesso, nullptr);
  }
  // Teardown runs in the reverse order of SetUp: the unit is finished, then the registry's
  // instances are destroyed, then the base fixture closes its database.
  void TearDown() override {
    FUnidade.Finalizar();
    TnRegistro::Instancia().DestruirTodos();
    TnBancoTeste::TearDown();
  }
  // P looks a parameter up by alias on the current process, so assertions can compare the very
  // items the form lists or focuses.
  TnpqParamItem *P(const char *nome) { return FProcesso->npqPowerParam().Param(QString::fromLatin1(nome)); }

  TnParamsSalvosTeste FParams;
  TnTesteDPFormulario *FProcesso = nullptr;
  // FUnidade is a member built before SetUp runs. It lists each test class with the name of its
  // base class: the tab process under TnDMPowerParamTab and the grid process under
  // TnDMPowerParamGrid.
  TnUnidadeRegistro FUnidade = TnUnidadeRegistro::DeClasses([] {
    return QList<TnClasseInfo>{nInfoClasse<TnTesteDPFormulario>("TnTesteDPFormulario", "TnDMPowerParamTab"),
                               nInfoClasse<TnTesteDPGrade>("TnTesteDPGrade", "TnDMPowerParamGrid")};
  });
};

}  // namespace

TEST_F(TnFrmPowerParamTest, TheFormShowsTheParameterPageFirstAndTheTabsTheProcessMakes) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  ASSERT_NE(form, nullptr);
  // A second CriarForm returns the same pointer, and FormsConfigurados holding one entry shows
  // DepoisConfigurar was not repeated.
  EXPECT_EQ(FProcesso->CriarForm(), form);  // built once
  EXPECT_EQ(FProcesso->FormsConfigurados, (QList<TnFrmVisual *>{form}));
  EXPECT_EQ(form->Caption(), QStringLiteral("Documentos Pendentes"));
  ASSERT_EQ(form->PageCount(), 2);
  // Page 0 is the parameter page and page 1 the tab that DepoisConfigurar made; the form opens on
  // page 0.
  EXPECT_EQ(form->Pagina(0), form->PaginaParametros());
  EXPECT_EQ(form->Pagina(1)->Caption(), QStringLiteral("Documentos Pendentes"));
  EXPECT_EQ(form->PaginaAtiva(), 0);
  EXPECT_EQ(form->ParametrosExibidos(), (QList<TnpqParamItem *>{P("pCompet"), P("pCodigoEmpresa")}));
  EXPECT_TRUE(form->HerdaDe(QStringLiteral("TnFrmVisual")));
  EXPECT_TRUE(form->HerdaDe(QStringLiteral("tnfrmpowerparam")));

  // Naming one alias narrows the list shown to that parameter. A parameter left off the page
  // cannot take focus, so FocarParametro returns false.
  FProcesso->SetMostrarParams(QStringLiteral("pCodigoEmpresa"));
  EXPECT_EQ(form->ParametrosExibidos(), (QList<TnpqParamItem *>{P("pCodigoEmpresa")}));
  EXPECT_FALSE(form->FocarParametro(P("pCompet")));  // not shown: no focus

  // QPointer is cleared when its QObject is deleted, so a null vigia after nLiberarDM proves that
  // freeing the process deleted its form.
  QPointer<TnFrmPowerParam> vigia(form);
  nLiberarDM(FProcesso);
  EXPECT_TRUE(vigia.isNull());  // the process frees its form
}

TEST_F(TnFrmPowerParamTest, AnEnParamFromExecutarIsShownOnceAndFocusesItsParameter) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  // Starting on page 1 makes the later PaginaAtiva of 0 prove that a refusal brings the parameter
  // page forward.
  form->SetPaginaAtiva(1);
  TnDialogosTeste dialogos;
  dialogos->SetAceitarMensagens(true);

  // The missing required parameter yields exactly one error question with its caption in the text.
  // Focus goes to its editor, and Executar never reaches the process.
  EXPECT_FALSE(form->Executar());  // pCompet is required and empty
  ASSERT_EQ(dialogos->Perguntas().size(), 1);
  EXPECT_EQ(dialogos->Perguntas().first().Texto, QStringLiteral("O parâmetro Competência deve ser informado."));
  EXPECT_EQ(dialogos->Perguntas().first().TipoMensagem, TMsgDlgType::mtError);
  EXPECT_EQ(form->Foco(), P("pCompet")->Editor());
  EXPECT_EQ(form->PaginaAtiva(), 0);
  EXPECT_EQ(FProcesso->Execucoes, 0);

  // The process's own refusal focuses its parameter as well.
  P("pCompet")->Editor()->SetTexto(QStringLiteral("11/2026"));
  // With pCompet filled, company "3" gets past the base validation and reaches the process's own
  // refusal. A question count of 2 shows each refusal was shown once.
  P("pCodigoEmpresa")->Editor()->SetTexto(QStringLiteral("3"));
  EXPECT_FALSE(form->BtnExecutar()->Click());
  EXPECT_EQ(dialogos->Textos().last(), QStringLiteral("Empresa inativa."));
  EXPECT_EQ(form->Foco(), P("pCodigoEmpresa")->Editor());
  EXPECT_EQ(dialogos->Perguntas().size(), 2);
}

TEST_F(TnFrmPowerParamTest, AGoodRunKeepsTheValuesAndBringsTheFirstTabForward) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  P("pCompet")->Editor()->SetTexto(QStringLiteral("11/2026"));
  P("pCodigoEmpresa")->Editor()->SetTexto(QStringLiteral("1;2"));
  // F9 runs the form. A good run moves to page 1, the first tab the process made.
  EXPECT_TRUE(form->PressionarAtalho(QKeyCombination(Qt::Key_F9)));
  EXPECT_EQ(FProcesso->Execucoes, 1);
  EXPECT_EQ(form->PaginaAtiva(), 1);
  // A process that reports in its message tree sends the user there.
  FProcesso->SetMsgTreeExibir(true);
  FProcesso->SetFocarMsgTree(true);
  EXPECT_TRUE(form->Executar());
  EXPECT_EQ(form->Foco(), form->PainelMsgTree());

  // The next time the form opens the values come back.
  auto *outro = dynamic_cast<TnTesteDPFormulario *>(CriarDM(QStringLiteral("TnTesteDPFormulario")));
  ASSERT_NE(outro, nullptr);
  // A fresh instance starts with null parameters; CriarForm loads the values the earlier good run
  // kept. The month typed as month/year returns as the first day of that month, and the
  // multi-selection returns as typed.
  EXPECT_TRUE(outro->npqPowerParam().Param(QStringLiteral("pCompet"))->IsNull());
  outro->CriarForm();
  EXPECT_EQ(outro->Param(QStringLiteral("pCompet")), QStringLiteral("01/11/2026"));
  EXPECT_EQ(outro->Param(QStringLiteral("pCodigoEmpresa")), QStringLiteral("1;2"));
}

TEST_F(TnFrmPowerParamTest, GravarAndCancelarAreOfferedWhenTurnedOnAndEnabledOnlyWhileSomethingChanged) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  // The button is visible because Gravar was turned on, but it stays disabled while nothing is
  // changed, and Gravar then returns false without calling the process.
  EXPECT_TRUE(form->BtnGravar()->Visible());
  EXPECT_FALSE(form->BtnGravar()->Enabled());
  EXPECT_FALSE(form->BtnCancelar()->Enabled());
  EXPECT_FALSE(form->Gravar());
  EXPECT_TRUE(FProcesso->Remetentes.isEmpty());

  // Changing state enables both buttons. The Cancelar action is also reachable by its name
  // constant.
  FProcesso->SetTemAlteracao(true);
  EXPECT_TRUE(form->BtnGravar()->Enabled());
  EXPECT_TRUE(form->Action(TnFrmPowerParam::NomeActCancelar)->Enabled());
  EXPECT_TRUE(form->Gravar());
  EXPECT_EQ(FProcesso->Remetentes, (QList<QObject *>{form->BtnGravar()}));  // the pressed button is the sender
  EXPECT_FALSE(form->BtnGravar()->Enabled());                               // the save cleared the changed state

  FProcesso->SetTemAlteracao(true);
  EXPECT_TRUE(form->Cancelar());
  EXPECT_EQ(FProcesso->Cancelamentos, 1);

  // Turning Gravar off hides its button and makes Gravar return false even with changes, while
  // Cancelar stays enabled.
  FProcesso->SetActionGravar(false);
  FProcesso->SetTemAlteracao(true);
  EXPECT_FALSE(form->BtnGravar()->Visible());
  EXPECT_FALSE(form->Gravar());
  EXPECT_TRUE(form->BtnCancelar()->Enabled());
}

TEST_F(TnFrmPowerParamTest, TheProcessMayKeepTheUserOnThePageBeingLeft) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  // Moving away from page 0 is allowed while nothing is changed. Once something changes, the
  // process keeps the user on page 1.
  EXPECT_TRUE(form->MudarPagina(1));
  FProcesso->SetTemAlteracao(true);
  EXPECT_FALSE(form->MudarPagina(0));
  EXPECT_EQ(form->PaginaAtiva(), 1);
  EXPECT_EQ(FProcesso->PaginasDeixadas, (QList<int>{0, 1}));
  // The form has only two pages, so index 7 is refused.
  EXPECT_FALSE(form->MudarPagina(7));
  FProcesso->SetTemAlteracao(false);
  EXPECT_TRUE(form->MudarPagina(0));
}

TEST_F(TnFrmPowerParamTest, TheMessagePaneFollowsTheProcessAndShowsItsOwnTree) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  // The message pane follows SetMsgTreeExibir, and the form shows the process's own tree, compared
  // by address. The progress frame appears only once the process creates it.
  EXPECT_FALSE(form->PainelMsgTree()->Visible());
  FProcesso->SetMsgTreeExibir(true);
  EXPECT_TRUE(form->PainelMsgTree()->Visible());
  EXPECT_EQ(form->MsgTree(), &FProcesso->MsgTreeLista());
  EXPECT_EQ(form->Progresso(), nullptr);
  TnFraProgresso *progresso = FProcesso->CriarProgresso();
  EXPECT_EQ(form->Progresso(), progresso);
}

TEST_F(TnFrmPowerParamTest, AFormClassIsCreatedByTheNameTheProcessGivesAndAnUnknownOneIsRefused) {
  FProcesso->FClasseForm = QStringLiteral("TnTesteFrmGerar");
  // No class is registered under this name yet, so CriarForm throws and leaves the process with no
  // form.
  EXPECT_THROW(FProcesso->CriarForm(), Exception);
  EXPECT_EQ(FProcesso->Form(), nullptr);

  TnFrmPowerParam::RegistrarClasse(QStringLiteral("TnTesteFrmGerar"),
                                   [](TnDMPower *processo) { return new TnTesteFrmGerar(processo); });
  // Registration compares names case-insensitively, so the same name in lower case is a duplicate
  // and is refused.
  EXPECT_THROW(TnFrmPowerParam::RegistrarClasse(QStringLiteral("tntestefrmgerar"),
                                                [](TnDMPower *p) { return new TnTesteFrmGerar(p); }),
               Exception);
  TnFrmPowerParam *form = FProcesso->CriarForm();
  EXPECT_NE(dynamic_cast<TnTesteFrmGerar *>(form), nullptr);
  EXPECT_TRUE(form->HerdaDe(QStringLiteral("TnFrmPowerParam")));
  // The test's class can be removed again, but the base class stays registered and RemoverClasse
  // refuses it.
  EXPECT_TRUE(TnFrmPowerParam::RemoverClasse(QStringLiteral("TnTesteFrmGerar")));
  EXPECT_FALSE(TnFrmPowerParam::ClasseRegistrada(QStringLiteral("TnTesteFrmGerar")));
  EXPECT_TRUE(TnFrmPowerParam::ClasseRegistrada(QStringLiteral("TnFrmPowerParam")));
  EXPECT_FALSE(TnFrmPowerParam::RemoverClasse(QStringLiteral("TnFrmPowerParam")));
}

TEST_F(TnFrmPowerParamTest, ACallersModalRunClosesTheFormWithItsResultAndKeepsNoValues) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  // A run started by another process: SetResultadoAoExecutar makes a good run close the modal form
  // with mrOk. The hidden pCodigoEmpresa editor takes that parameter off the form.
  FProcesso->SetChamadoPorOutro(true);
  form->SetResultadoAoExecutar(mrOk);
  P("pCompet")->SetAsString(QStringLiteral("11/2026"));
  P("pCodigoEmpresa")->Editor()->SetVisible(false);  // fixed by the caller
  // nSetExecutarFormModal swaps the modal loop for this lambda and returns the previous one, which
  // is put back after ShowModal. Inside, only pCompet is listed, and Executar is what ends the
  // modal run.
  const TnExecutarFormModal anterior = nSetExecutarFormModal([](TnFrmVisual &f) {
    auto *processo = dynamic_cast<TnFrmPowerParam *>(&f);
    ASSERT_NE(processo, nullptr);
    EXPECT_EQ(processo->ParametrosExibidos(),
              (QList<TnpqParamItem *>{processo->Processo()->npqPowerParam().Param(QStringLiteral("pCompet"))}));
    processo->Executar();
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  nSetExecutarFormModal(anterior);
  EXPECT_EQ(FProcesso->Execucoes, 1);
  // A caller's run counts once but leaves no saved parameters under the process's class name,
  // unlike the good run in the earlier test.
  EXPECT_FALSE(nParamsSalvos()->TemParams(QStringLiteral("TnTesteDPFormulario")));
}

TEST_F(TnFrmPowerParamTest, SearchActionsAppearWhenTheProcessTurnsSearchOn) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  // Search actions do not exist until the process turns search on. Turning it off later keeps the
  // action but disables it.
  EXPECT_EQ(form->Action(TnFrmPowerParam::NomeActPesquisar), nullptr);
  FProcesso->SetPesquisa(true);
  ASSERT_NE(form->Action(TnFrmPowerParam::NomeActPesquisar), nullptr);
  EXPECT_TRUE(form->Action(TnFrmPowerParam::NomeActPesquisarNext)->Enabled());
  FProcesso->SetPesquisa(false);
  EXPECT_FALSE(form->Action(TnFrmPowerParam::NomeActPesquisar)->Enabled());
}

TEST_F(TnFrmPowerParamTest, LeavingAParameterOnTheFormRunsOnParamExitUnderTheGuard) {
  TnFrmPowerParam *form = FProcesso->CriarForm();
  // Every parameter exit raises an EnParam with a fixed message.
  FProcesso->npqPowerParam().OnParamExit = [](TnpqPowerParam &, TnpqParamItem &param) {
    throw EnParam(&param, QStringLiteral("Código inexistente."));
  };
  TnDialogosTeste dialogos;
  dialogos->SetAceitarMensagens(true);
  // SairDoParametro must catch the EnParam and show its text as the one message, instead of
  // letting it reach the caller.
  form->SairDoParametro(P("pCodigoEmpresa"));  // never raises past the form
  EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Código inexistente.")});
}

TEST_F(TnFrmPowerParamTest, ATabProcessesGridShowsItsDatasetWithItsOptionsAndMovesIntoItsTab) {
  // Field definitions are made before CriarForm so the grid builds its two columns from them. By
  // default the grid can be edited and asks before deleting.
  TnClientDataSet &dados = FProcesso->nClientDataSet();
  dados.AddFieldDef(QStringLiteral("CODIGODOCUMENTO"), TnFieldType::Float);
  dados.AddFieldDef(QStringLiteral("DESCRDOCEMP"), TnFieldType::String, 100);
  dados.CreateDataSet();
  TnFrmPowerParam *form = FProcesso->CriarForm();
  TnDBGridEh *grid = FProcesso->nDBGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid, form->DBGrid());
  EXPECT_EQ(grid->DataSet(), &dados);
  EXPECT_EQ(grid->ColumnCount(), 2);
  EXPECT_FALSE(grid->ReadOnly());
  EXPECT_TRUE(grid->ConfirmaExclusao());
  // The process's setters reach the live grid after it exists; no new form is needed.
  FProcesso->SetDBGridConfirmaExclusao(false);
  FProcesso->SetDBGridOrdenar(false);
  EXPECT_FALSE(grid->ConfirmaExclusao());
  EXPECT_FALSE(grid->Ordenar());

  // CriarTabGrid moves the existing grid into the new tab, which becomes page 2, after the
  // parameter page and the tab made in DepoisConfigurar.
  TnPainel *tab = FProcesso->CriarTabGrid(QStringLiteral("Documentos"));
  EXPECT_EQ(grid->parent(), tab);
  EXPECT_EQ(grid->Form(), form);
  EXPECT_EQ(form->Pagina(2), tab);
}

TEST_F(TnFrmPowerParamTest, AGridProcessesReadOnlyGridGetsItsColumnsOnceTheSelectHasRun) {
  auto *consulta = dynamic_cast<TnTesteDPGrade *>(CriarDM(QStringLiteral("TnTesteDPGrade")));
  ASSERT_NE(consulta, nullptr);
  TnFrmPowerParam *form = consulta->CriarForm();
  // A grid process's grid is read-only and has no columns until Executar runs the select; after
  // that it has both selected columns and the three rows of the test database.
  ASSERT_NE(form->DBGrid(), nullptr);
  EXPECT_TRUE(form->DBGrid()->ReadOnly());
  EXPECT_EQ(form->DBGrid()->ColumnCount(), 0);
  EXPECT_TRUE(form->Executar());
  EXPECT_EQ(form->DBGrid()->ColumnCount(), 2);
  EXPECT_EQ(consulta->nClientDataSet().RecordCount(), 3);
}

// --- closing with something awaiting Gravar

TEST_F(TnFrmPowerParamTest, ClosingWhileGravarIsEnabledAsksTheRegistersQuestionAndFollowsTheAnswer) {
  // With no changes, Fechar closes the form without any question. Show is called again so the next
  // closes start from a visible form.
  TnDialogosTeste dialogos;
  TnFrmPowerParam *form = FProcesso->CriarForm();
  form->Show();
  // Nothing awaits Gravar: no question.
  EXPECT_TRUE(form->Fechar());
  form->Show();

  // With something awaiting Gravar, Fechar asks a three-option question naming the form's caption.
  // The answer "Cancelar" keeps the form visible, leaves ModalResult at mrNone, and keeps the
  // changed state.
  FProcesso->SetTemAlteracao(true);
  dialogos->ResponderTexto(QStringLiteral("Cancelar"));
  EXPECT_FALSE(form->Fechar());
  ASSERT_EQ(dialogos->Perguntas().size(), 1);
  EXPECT_EQ(
      dialogos->Perguntas().first().Texto,
      QStringLiteral("Há dados digitados e não gravados em \"Documentos Pendentes\".\nDeseja gravar antes de fechar?"));
  EXPECT_EQ(dialogos->Perguntas().first().Opcoes,
            (QStringList{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}));
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->ModalResult(), mrNone);
  EXPECT_TRUE(FProcesso->TemAlteracao());
  // A question closed without an answer is a Cancelar.
  dialogos->Cancelar();
  EXPECT_FALSE(form->Fechar());

  // Sim whose save is refused: the error goes to the caller, the form stays.
  FProcesso->RecusaGravar = QStringLiteral("Documento recusado.");
  dialogos->ResponderTexto(QStringLiteral("Sim"));
  EXPECT_THROW(form->Fechar(), Exception);
  EXPECT_TRUE(form->Visible());
  // Sim whose save leaves something awaiting Gravar: the form stays.
  FProcesso->RecusaGravar.clear();
  FProcesso->DeixarPendente = true;
  dialogos->ResponderTexto(QStringLiteral("Sim"));
  EXPECT_FALSE(form->Fechar());
  EXPECT_TRUE(form->Visible());
  // Sim that saves: the form's Gravar ran, as its button does, and the form
  // closed.
  FProcesso->DeixarPendente = false;
  FProcesso->Remetentes.clear();
  dialogos->ResponderTexto(QStringLiteral("Sim"));
  EXPECT_TRUE(form->Fechar());
  EXPECT_EQ(FProcesso->Remetentes, (QList<QObject *>{form->BtnGravar()}));
  EXPECT_FALSE(form->Visible());

  // Não closes without saving or cancelling.
  form->Show();
  FProcesso->SetTemAlteracao(true);
  FProcesso->Remetentes.clear();
  dialogos->ResponderTexto(QStringLiteral("Não"));
  EXPECT_TRUE(form->Fechar());
  EXPECT_TRUE(FProcesso->Remetentes.isEmpty());
  EXPECT_EQ(FProcesso->Cancelamentos, 0);
  EXPECT_FALSE(form->Visible());
}

TEST_F(TnFrmPowerParamTest, NoQuestionWithoutGravarOrOnTheCloseAGoodModalRunAskedFor) {
  TnDialogosTeste dialogos;
  TnFrmPowerParam *form = FProcesso->CriarForm();
  // Gravar not offered: what the process holds is not the user's to save.
  FProcesso->SetActionGravar(false);
  FProcesso->SetTemAlteracao(true);
  form->Show();
  EXPECT_TRUE(form->Fechar());

  // A caller's modal run whose run leaves the changed state closes with its
  // result at once; a close without it still asks.
  FProcesso->SetActionGravar(true);
  FProcesso->SetChamadoPorOutro(true);
  form->SetResultadoAoExecutar(mrOk);
  P("pCompet")->SetAsString(QStringLiteral("11/2026"));
  // Inside the modal run, a plain Fechar still asks; the "Cancelar" answer keeps the form open.
  // The good run that follows closes with mrOk and asks nothing more, so a single question is
  // counted in all.
  const TnExecutarFormModal anterior = nSetExecutarFormModal([&](TnFrmVisual &f) {
    auto *processo = dynamic_cast<TnFrmPowerParam *>(&f);
    ASSERT_NE(processo, nullptr);
    dialogos->ResponderTexto(QStringLiteral("Cancelar"));
    EXPECT_FALSE(processo->Fechar(mrCancel));
    processo->Executar();
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  nSetExecutarFormModal(anterior);
  EXPECT_EQ(dialogos->Perguntas().size(), 1);
}
