/*
 * Builds the process form as a model of panels, actions and tool buttons around a TnDMPower, and
 * keeps a static registry of form classes by name that CriarPorNome consults. The constructor lays
 * out page 0 and the message pane, plus the grid for tab and grid processes. Each button runs
 * through its action, so an action's state decides the press. ActExecutar wraps ExecutarProcesso,
 * moves the focus after failure or success, and refreshes the state with AtualizarEstado however
 * the run ends. AtualizarEstado rereads the process flags on every call and creates the search
 * actions the first time they are needed.
 */
#include "nFrmPowerParam_U.h"

#include "nDBGrid_U.h"
#include "nDMPowerParamGrid_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDMPowerParam_U.h"
#include "nDMPower_U.h"
#include "nException_U.h"
#include "nFraCtrlParam_U.h"
#include "nGuarda_U.h"
#include "nPainel_U.h"
#include "npqParamItem_U.h"

namespace {

// The base class name is never stored in the registry list, so ClasseRegistrada and CriarPorNome
// test it separately and RemoverClasse cannot find it.
const QString GNomeClasse = QStringLiteral("TnFrmPowerParam");

// Images of the process tool bar in the application's image list.
constexpr int kImagemExecutar = 45;
constexpr int kImagemGravar = 46;
constexpr int kImagemCancelar = 53;

struct TnClasseForm {
  QString Nome;
  TnFrmPowerParam::TnFabricaForm Fabrica;
};

// A function-local static, so the list exists on first use and every call shares it.
QList<TnClasseForm> &ClassesForm() {
  static QList<TnClasseForm> classes;
  return classes;
}

qsizetype IndiceClasse(const QString &nome) {
  const QList<TnClasseForm> &classes = ClassesForm();
  for (qsizetype i = 0; i < classes.size(); ++i)
    if (classes.at(i).Nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The action and its button always get the same state, and being enabled requires being visible,
// so a hidden one is also disabled.
void Mostrar(TnActionForm *action, TnToolButton *botao, bool visivel, bool habilitado) {
  action->SetVisible(visivel);
  action->SetEnabled(visivel && habilitado);
  botao->SetVisible(visivel);
  botao->SetEnabled(visivel && habilitado);
}

}  // namespace

TnFrmPowerParam::TnFrmPowerParam(TnDMPower *processo, QObject *parent)
    : TnFrmVisual(processo, parent),
      FProcesso(processo),
      FPageControl(new TnPainel(AreaCliente(), QStringLiteral("pgcProcesso"))),
      FPaginaParametros(new TnPainel(FPageControl, QStringLiteral("tsParametros"))),
      FPainelParametros(new TnPainel(FPaginaParametros, QStringLiteral("pnlParametros"))),
      FPainelMsgTree(new TnPainel(AreaCliente(), QStringLiteral("pnlMsgTree"))) {
  // A null process is refused because the action handlers and most methods dereference FProcesso
  // without a check.
  if (!processo) throw Exception(QStringLiteral("O formulário de processo precisa de um processo."));
  SetWidth(800);
  SetHeight(600);
  FPageControl->SetAlign(TnAlinhamento::alClient);
  FPageControl->SetBorda(false);
  FPaginaParametros->SetCaption(QStringLiteral("Parâmetros"));
  FPainelParametros->SetAlign(TnAlinhamento::alTop);
  FPainelMsgTree->SetAlign(TnAlinhamento::alBottom);
  FPainelMsgTree->SetCaption(QStringLiteral("Mensagens"));
  FPainelMsgTree->SetHeight(150);
  FPainelMsgTree->SetVisible(false);
  // Page 0 goes into FPaginas first, so Pagina(0) is the parameters page and CriarTab's tabs
  // become 1, 2 and so on.
  FPaginas.append(FPaginaParametros);
  // Only a TnDMPowerParam that is also a tab or grid process gets the grid. The grid starts on
  // page 0, bound to the process's nClientDataSet.
  if (auto *p = dynamic_cast<TnDMPowerParam *>(processo);
      p && (dynamic_cast<TnDMPowerParamTab *>(p) || dynamic_cast<TnDMPowerParamGrid *>(p))) {
    FDBGrid = new TnDBGridEh(FPaginaParametros, QStringLiteral("nDBGrid"));
    FDBGrid->SetAlign(TnAlinhamento::alClient);
    FDBGrid->SetDataSet(&p->nClientDataSet());
  }

  // Executar goes through ActExecutar for its focus handling, while Gravar and Cancelar call the
  // process's virtual handlers directly.
  CriarAction(
      NomeActExecutar, QStringLiteral("Executar"), [this](QObject *sender) { ActExecutar(sender); },
      QStringLiteral("F9"), kImagemExecutar);
  CriarAction(
      NomeActGravar, QStringLiteral("Gravar"), [this](QObject *sender) { FProcesso->actGravarExecute(sender); },
      QStringLiteral("Ctrl+G"), kImagemGravar);
  CriarAction(
      NomeActCancelar, QStringLiteral("Cancelar"), [this](QObject *sender) { FProcesso->actCancelarExecute(sender); },
      QStringLiteral("Ctrl+Z"), kImagemCancelar)
      ->SetDescartaDigitacao(true);
  // Each button runs its action's handler, so the action's state decides
  // whichever of the two the user reaches; the button's own guard shows a
  // failure (once) and tells the press failed.
  auto pelaAction = [this](const QString &nome) {
    return [this, nome](QObject *sender) {
      TnActionForm *action = Action(nome);
      // Raises EAbort rather than returning, so the press counts as failed. A missing action, a
      // disabled one and one with no handler are treated the same.
      if (!action || !action->Enabled() || !action->OnExecute) throw EAbort();
      action->OnExecute(sender);
    };
  };
  FBtnExecutar = CriarToolButton(QStringLiteral("Executar"), QStringLiteral("Executar o processo"), kImagemExecutar,
                                 pelaAction(NomeActExecutar), QStringLiteral("F9"), 0, -1, false, true, true, nullptr,
                                 QStringLiteral("btnExecutar"));
  FBtnGravar = CriarToolButton(QStringLiteral("Gravar"), QStringLiteral("Gravar as alterações"), kImagemGravar,
                               pelaAction(NomeActGravar), QStringLiteral("Ctrl+G"), 0, -1, true, true, true, nullptr,
                               QStringLiteral("btnGravar"));
  FBtnCancelar = CriarToolButton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar as alterações"), kImagemCancelar,
                                 pelaAction(NomeActCancelar), QStringLiteral("Ctrl+Z"), 0, -1, false, true, true,
                                 nullptr, QStringLiteral("btnCancelar"));
  FBtnCancelar->SetDescartaDigitacao(true);
  OnCloseQuery = [this](TnFrmVisual &sender, bool &podeFechar) {
    // The close a good run asked for carries its result; nothing is left.
    if (FResultadoAoExecutar != mrNone && sender.ModalResult() == FResultadoAoExecutar) return;
    podeFechar = ConfirmarPendentes();
  };
  AtualizarEstado();
}

TnFrmPowerParam::~TnFrmPowerParam() = default;

QString TnFrmPowerParam::ClassName() const { return GNomeClasse; }

bool TnFrmPowerParam::HerdaDe(const QString &nomeClasse) const {
  return nomeClasse.compare(GNomeClasse, Qt::CaseInsensitive) == 0 || TnFrmVisual::HerdaDe(nomeClasse);
}

TnDMPowerParam *TnFrmPowerParam::ProcessoParam() const { return dynamic_cast<TnDMPowerParam *>(FProcesso); }

// --- pages

int TnFrmPowerParam::PageCount() const {
  // A page freed elsewhere reads null through its QPointer and is not counted, so indices close up
  // over the gaps.
  int total = 0;
  for (const auto &pagina : FPaginas)
    if (pagina) ++total;
  return total;
}

// Indices count only live pages, as PageCount does; with pages [parameters, freed, tab], Pagina(1)
// is the tab.
TnPainel *TnFrmPowerParam::Pagina(int indice) const {
  int i = 0;
  for (const auto &pagina : FPaginas) {
    if (!pagina) continue;
    if (i == indice) return pagina;
    ++i;
  }
  return nullptr;
}

TnPainel *TnFrmPowerParam::CriarTab(const QString &caption) {
  // The name is taken before the append, so the first tab is "tsTab1" (PageCount is 1 then).
  auto *pagina = new TnPainel(FPageControl, QStringLiteral("tsTab%1").arg(PageCount()));
  pagina->SetCaption(caption);
  pagina->SetAlign(TnAlinhamento::alClient);
  FPaginas.append(pagina);
  return pagina;
}

bool TnFrmPowerParam::SetPaginaAtiva(int indice) {
  if (!Pagina(indice)) return false;
  // Skips nPageControlOnChanging; MudarPagina is the path that asks the process.
  FPaginaAtiva = indice;
  return true;
}

bool TnFrmPowerParam::MudarPagina(int indice) {
  if (!Pagina(indice)) return false;
  // Picking the page already active answers true without asking the process.
  if (indice == FPaginaAtiva) return true;
  bool permitir = true;
  const int atual = FPaginaAtiva;
  // The handler gets the page being left. A raise inside it is shown by nExecutarProtegido and
  // counts as a refusal, the same as permitir set false.
  if (!nExecutarProtegido([&] { FProcesso->nPageControlOnChanging(atual, permitir); }) || !permitir) return false;
  FPaginaAtiva = indice;
  return true;
}

TnDBGridEh *TnFrmPowerParam::DBGrid() const { return FDBGrid.data(); }

// --- parameters

QList<TnpqParamItem *> TnFrmPowerParam::ParametrosExibidos() const {
  QStringList somente;
  if (const TnDMPowerParam *p = ProcessoParam()) somente = p->ParamsMostrados();
  QList<TnpqParamItem *> exibidos;
  for (TnpqParamItem *item : FProcesso->npqPowerParam().Params()) {
    if (!item->Visivel()) continue;
    // An empty ParamsMostrados list means no filter; aliases are compared ignoring case.
    if (!somente.isEmpty() && !somente.contains(item->Alias(), Qt::CaseInsensitive)) continue;
    exibidos.append(item);
  }
  return exibidos;
}

bool TnFrmPowerParam::FocarParametro(TnpqParamItem *param) {
  // Checked against the shown list, so a hidden or filtered-out parameter is refused even when
  // enabled.
  if (!param || !param->Habilitado() || !ParametrosExibidos().contains(param)) return false;
  SetPaginaAtiva(0);
  SetFoco(param->Editor());
  return true;
}

int TnFrmPowerParam::PaginaDe(const QObject *controle) const {
  // Walks from the control itself up its parents, so a grid the process moved into a tab reports
  // that tab's index.
  for (const QObject *p = controle; p; p = p->parent())
    for (int i = 0; i < PageCount(); ++i)
      if (Pagina(i) == p) return i;
  return -1;
}

bool TnFrmPowerParam::FocarInicio() {
  if (FPaginaAtiva == 0)
    for (TnpqParamItem *param : ParametrosExibidos())
      if (FocarParametro(param)) return true;
  const int paginaGrid = FDBGrid ? PaginaDe(FDBGrid) : -1;
  // The grid is tried only when the active page is the grid's page or page 0. With page 2 active
  // and the grid on page 1, this answers false and nothing moves.
  if (paginaGrid < 0 || (paginaGrid != FPaginaAtiva && FPaginaAtiva != 0)) return false;
  const int anterior = FPaginaAtiva;
  SetPaginaAtiva(paginaGrid);
  // If the grid takes no focus, the previous page is brought back, so a failed attempt leaves the
  // view as it was.
  if (FDBGrid->SetFocus()) return true;
  SetPaginaAtiva(anterior);
  return false;
}

void TnFrmPowerParam::SairDoParametro(TnpqParamItem *param) {
  if (!param) return;
  nExecutarProtegido([param] { param->Editor()->Sair(); });
}

// --- message tree and progress

TnMsgTree *TnFrmPowerParam::MsgTree() const { return &FProcesso->MsgTreeLista(); }

TnFraProgresso *TnFrmPowerParam::Progresso() const { return FProcesso->Progresso(); }

// --- tool bar

bool TnFrmPowerParam::Executar() { return FBtnExecutar->Click(); }

bool TnFrmPowerParam::Gravar() { return FBtnGravar->Click(); }

bool TnFrmPowerParam::Cancelar() { return FBtnCancelar->Click(); }

void TnFrmPowerParam::ActExecutar(QObject *) {
  // The local object's destructor calls AtualizarEstado on every exit: the normal end, the early
  // return after Fechar, and a rethrow.
  struct Atualizar {
    TnFrmPowerParam *form;
    ~Atualizar() { form->AtualizarEstado(); }
  } atualizar{this};
  // The count is read before the run; when it differs afterwards, the run already placed the
  // focus, so FocarInicio is skipped and does not override it.
  const int vezesFoco = VezesFoco();
  try {
    FProcesso->ExecutarProcesso();
  } catch (const EnParam &e) {
    // An EnParam first tries its parameter's editor, and FocarInicio runs only if that fails. Both
    // paths rethrow so the button's guard shows the error.
    if (!FocarParametro(e.param()) && VezesFoco() == vezesFoco) FocarInicio();
    throw;
  } catch (...) {
    if (VezesFoco() == vezesFoco) FocarInicio();
    throw;
  }
  // The form closes only while it is showing; otherwise the run falls through to the tab and focus
  // steps.
  if (FResultadoAoExecutar != mrNone && Exibindo()) {
    Fechar(FResultadoAoExecutar);
    return;
  }
  if (PageCount() > 1) SetPaginaAtiva(1);
  // The message pane gets the focus only when the process asks for both the focus and the pane.
  if (const TnDMPowerParam *p = ProcessoParam(); p && p->FocarMsgTree() && p->MsgTreeExibir()) SetFoco(FPainelMsgTree);
  if (VezesFoco() == vezesFoco) FocarInicio();
}

void TnFrmPowerParam::AtualizarEstado() {
  const TnDMPowerParam *p = ProcessoParam();
  // Gravar and Cancelar share this flag, so both are enabled only while the process reports a
  // change.
  const bool alterado = p && p->TemAlteracao();
  Mostrar(Action(NomeActGravar), FBtnGravar, p && p->ActionGravar(), alterado);
  Mostrar(Action(NomeActCancelar), FBtnCancelar, p && p->ActionCancelar(), alterado);
  FPainelMsgTree->SetVisible(p && p->MsgTreeExibir());
  if (FDBGrid && p) {
    FDBGrid->SetReadOnly(p->DBGridReadOnly());
    FDBGrid->SetConfirmaExclusao(p->DBGridConfirmaExclusao());
    FDBGrid->SetOrdenar(p->DBGridOrdenar());
  }
  if (!FProcesso->npqPowerParam().Caption().isEmpty())
    FPaginaParametros->SetCaption(FProcesso->npqPowerParam().Caption());

  const bool pesquisa = p && p->Pesquisa();
  // The search actions are created once; later calls only show or hide them below.
  if (pesquisa && !Action(NomeActPesquisar)) {
    auto *processo = const_cast<TnDMPowerParam *>(p);
    CriarAction(NomeActPesquisar, QStringLiteral("Pesquisar"),
                [processo](QObject *sender) { processo->actPesquisarExecute(sender); });
    CriarAction(NomeActPesquisarNext, QStringLiteral("Pesquisar Próximo"),
                [processo](QObject *sender) { processo->actPesquisarNextExecute(sender); });
  }
  for (const QString &nome : {NomeActPesquisar, NomeActPesquisarNext})
    if (TnActionForm *action = Action(nome)) {
      action->SetVisible(pesquisa);
      action->SetEnabled(pesquisa);
    }
  // Typing on a cell of the grid that takes no text starts the search with
  // what was typed.
  if (FDBGrid) {
    if (pesquisa) {
      auto *processo = const_cast<TnDMPowerParam *>(p);
      FDBGrid->OnPesquisar = [processo](TnDBGridEh &, const QString &digitado) {
        processo->PesquisarDigitado(digitado);
      };
    } else {
      FDBGrid->OnPesquisar = nullptr;
    }
  }
}

bool TnFrmPowerParam::ConfirmarPendentes() {
  TnDMPowerParam *p = ProcessoParam();
  // No question is asked when Gravar is not offered or nothing awaits it.
  if (!p || !p->ActionGravar() || !p->TemAlteracao()) return true;
  const int resposta = nPerguntarGravarAoFechar(Caption());
  if (resposta == 1) return true;
  // 1 closes without saving, 0 saves, and any other answer (Cancelar or a dismissed question)
  // keeps the form.
  if (resposta != 0) return false;
  FProcesso->actGravarExecute(FBtnGravar);
  AtualizarEstado();
  // The state is refreshed and TemAlteracao read again, so a save that leaves something pending
  // keeps the form open.
  return !p->TemAlteracao();
}

// --- form classes by name

void TnFrmPowerParam::RegistrarClasse(const QString &nome, TnFabricaForm fabrica) {
  // An empty or blank name or an empty factory raises. A duplicate raises too, including the base
  // class name, through ClasseRegistrada.
  if (nome.trimmed().isEmpty() || !fabrica)
    throw Exception(QStringLiteral("Classe de formulário sem nome ou sem fábrica não pode ser registrada."));
  if (ClasseRegistrada(nome))
    throw Exception(QStringLiteral("A classe de formulário %1 já está registrada.").arg(nome.trimmed()));
  ClassesForm().append({nome.trimmed(), std::move(fabrica)});
}

bool TnFrmPowerParam::RemoverClasse(const QString &nome) {
  const qsizetype i = IndiceClasse(nome);
  // The base class name is never in the list, so it answers false here.
  if (i < 0) return false;
  ClassesForm().removeAt(i);
  return true;
}

bool TnFrmPowerParam::ClasseRegistrada(const QString &nome) {
  return nome.trimmed().compare(GNomeClasse, Qt::CaseInsensitive) == 0 || IndiceClasse(nome) >= 0;
}

TnFrmPowerParam *TnFrmPowerParam::CriarPorNome(const QString &nome, TnDMPower *processo) {
  if (nome.trimmed().compare(GNomeClasse, Qt::CaseInsensitive) == 0) return new TnFrmPowerParam(processo);
  const qsizetype i = IndiceClasse(nome);
  if (i < 0) return nullptr;
  // A copy: the factory may register further classes.
  const TnFabricaForm fabrica = ClassesForm().at(i).Fabrica;
  return fabrica(processo);
}
