/*
 * Wraps one client dataset in a data module and builds the form, detail modules and lookups around
 * it. Each dataset event is routed to an overridable member; FPreparando silences those hooks
 * while PrepararCampos opens the dataset with "1 = 0" to get its fields and no rows. Abrir then
 * applies the dictionary once, sets the key and selection check, and opens. CriarForm picks a form
 * by TipoForm, wires cell and editor buttons to AbrirLookup, and links and shows each registered
 * detail, which follows the master through SetMasterSource. Before a post, auto-increment key
 * fields are filled, key changes are checked and fields validated; pending detail rows are posted
 * or cancelled before a delete or close.
 */
#include "nDMClientDataSet_U.h"

#include <QScopeGuard>

#include <QRegularExpression>
#include "nAction_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDefinicao_U.h"
#include "nDicionario_U.h"
#include "nException_U.h"
#include "nFiltroTemporario_U.h"
#include "nFrmCadGrid_U.h"
#include "nFrmCadScrollBox_U.h"
#include "nFrmConGrid_U.h"
#include "nRegistro_U.h"
#include "nSQLFuncoes_U.h"

namespace {

// Case-insensitive name match, used for class, field and module names alike.
bool MesmoNome(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Splits on ";" only, trims each name and drops blanks: "A; ;B " gives ["A", "B"]. Commas are not
// separators here, unlike the lista helper in LigarDetalhe.
QStringList Nomes(const QString &lista) {
  QStringList nomes;
  for (const QString &nome : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!nome.trimmed().isEmpty()) nomes << nome.trimmed();
  return nomes;
}

// Null-safe, and checks the registry's live instances, so a pointer to a module freed elsewhere is
// treated as gone instead of being dereferenced.
bool Viva(const TnDataModule *dm) { return dm && TnRegistro::Instancia().Viva(dm); }

// Two stored values are the same value (a null only equals a null).
bool MesmoValor(const QVariant &a, const QVariant &b) {
  // A null matches only another null: null against 0 or "" is different.
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  // The text comparison makes values held in different types agree when they print alike, such as
  // the integer 5 and the string "5".
  return a == b || a.toString() == b.toString();
}

}  // namespace

// The handlers are installed at once, so every later open, insert or post of the dataset already
// reaches this module's hooks.
TnDMClientDataSet::TnDMClientDataSet() : nClientDataSet(new TnClientDataSet()), FDados(nClientDataSet) {
  InstalarEventos();
}

TnDMClientDataSet::~TnDMClientDataSet() {
  // Freed without DataModuleDestroy (deleted directly): the form goes
  // without telling this half-destroyed module.
  if (FForm) {
    // The on-destroy callback is removed first, so deleting the form does not run AoDestruirForm
    // on this module while it is being destroyed.
    FForm->RemoverAoDestruir(FIdAoDestruir);
    delete FForm.data();
  }
  FEditoresAvulsos.clear();
  // Modules attached through CriarDetalhe with an existing module are freed here; other details
  // only lose their link back to this module, so their DmMaster stops returning it.
  for (TnDMClientDataSet *detalhe : std::as_const(FDetalhesProprios))
    if (Viva(detalhe)) nLiberarDM(detalhe);
  for (TnDMClientDataSet *detalhe : std::as_const(FDetalhes))
    if (Viva(detalhe) && detalhe->FMestreLigado == this) detalhe->FMestreLigado = nullptr;
}

// Each handler captures `this` and calls the matching overridable nClientDataSet… member, so
// subclasses react to dataset events by overriding those members.
void TnDMClientDataSet::InstalarEventos() {
  TnClientDataSet *d = nClientDataSet;
  d->BeforeOpen = [this](TnClientDataSet &ds) { nClientDataSetBeforeOpen(ds); };
  d->AfterOpen = [this](TnClientDataSet &ds) { nClientDataSetAfterOpen(ds); };
  d->OnNewRecord = [this](TnClientDataSet &ds) { nClientDataSetNewRecord(ds); };
  d->BeforeInsert = [this](TnClientDataSet &ds) { nClientDataSetBeforeInsert(ds); };
  d->AfterInsert = [this](TnClientDataSet &ds) { nClientDataSetAfterInsert(ds); };
  d->BeforeEdit = [this](TnClientDataSet &ds) { nClientDataSetBeforeEdit(ds); };
  d->AfterEdit = [this](TnClientDataSet &ds) { nClientDataSetAfterEdit(ds); };
  d->BeforePost = [this](TnClientDataSet &ds) { nClientDataSetBeforePost(ds); };
  d->AfterPost = [this](TnClientDataSet &ds) { nClientDataSetAfterPost(ds); };
  d->BeforeCancel = [this](TnClientDataSet &ds) { nClientDataSetBeforeCancel(ds); };
  d->AfterCancel = [this](TnClientDataSet &ds) { nClientDataSetAfterCancel(ds); };
  d->BeforeDelete = [this](TnClientDataSet &ds) { nClientDataSetBeforeDelete(ds); };
  d->AfterDelete = [this](TnClientDataSet &ds) { nClientDataSetAfterDelete(ds); };
  d->BeforeScroll = [this](TnClientDataSet &ds) { nClientDataSetBeforeScroll(ds); };
  d->AfterScroll = [this](TnClientDataSet &ds) { nClientDataSetAfterScroll(ds); };
}

// --- design members

TnTipoForm TnDMClientDataSet::TipoForm() const {
  // Precedence: an explicit SetTipoForm, then a grid for a module shown as a detail inside another
  // form, then a query grid for a class registered as object type 2, else a register form.
  if (FTipoFormDefinido) return FTipoForm;
  if (FDetalheDeForm) return TnTipoForm::ntfCadGrid;
  if (TnRegistro::Instancia().PegarTipoObjeto(ClassName()) == 2) return TnTipoForm::ntfConGrid;
  return TnTipoForm::ntfCadastro;
}

// Maps 1 to a grid register and 2 to a query grid; every other value, 0 and negatives included,
// gives the scroll-box register.
void TnDMClientDataSet::SetTipoForm(int tipo) {
  switch (tipo) {
    case 1:
      SetTipoForm(TnTipoForm::ntfCadGrid);
      break;
    case 2:
      SetTipoForm(TnTipoForm::ntfConGrid);
      break;
    default:
      SetTipoForm(TnTipoForm::ntfCadastro);
      break;
  }
}

// --- virtuals

void TnDMClientDataSet::Notification(QObject *, TnOperacao) {}

// The current selection check is pushed before refreshing, and each live detail is refreshed even
// when this dataset is closed.
void TnDMClientDataSet::Refresh() {
  if (nClientDataSet->Active()) {
    nClientDataSet->SetVerificaSelecao(VerificaSelecao());
    nClientDataSet->Refresh();
  }
  for (TnDMClientDataSet *detalhe : Detalhes()) detalhe->Refresh();
}

void TnDMClientDataSet::DoFormDestroy(TnFrmVisual *) {}

void TnDMClientDataSet::DepoisConfigurar(TnFrmVisual *) {}

void TnDMClientDataSet::ConfigurarCampo(TnRemetente) {}

// The default reaction to a new row fills empty auto-increment key fields.
void TnDMClientDataSet::ConfigurarAutoValor(TnRemetente) { PreencherAutoIncremento(); }

QString TnDMClientDataSet::ChavePrimaria() const {
  // Joined and upper-cased: key fields ["codigo", "item"] give "CODIGO;ITEM"; CamposChave splits
  // this text back into names.
  return nClientDataSet->ChavePrimaria().join(QLatin1Char(';')).toUpper();
}

// Calculated fields are skipped; an exception from Validar leaves BeforePost and so stops the
// post.
void TnDMClientDataSet::ValidarDado() {
  for (int i = 0; i < nClientDataSet->FieldCount(); ++i) {
    const TnField *campo = nClientDataSet->Fields(i);
    if (!campo->Calculado()) campo->Validar();
  }
}

// --- dataset events

void TnDMClientDataSet::nClientDataSetBeforeOpen(TnClientDataSet &) {}

void TnDMClientDataSet::nClientDataSetAfterOpen(TnClientDataSet &dataSet) {
  // Skipped while PrepararCampos opens the structure-only select, so hooks never see the empty
  // structure open.
  if (!FPreparando) ChecarConfigurarCampo(&dataSet);
}

void TnDMClientDataSet::nClientDataSetNewRecord(TnClientDataSet &dataSet) {
  if (!FPreparando) ConfigurarAutoValor(&dataSet);
}

void TnDMClientDataSet::nClientDataSetBeforeInsert(TnClientDataSet &) {}

void TnDMClientDataSet::nClientDataSetAfterInsert(TnClientDataSet &) {}

void TnDMClientDataSet::nClientDataSetBeforeEdit(TnClientDataSet &) {}

void TnDMClientDataSet::nClientDataSetAfterEdit(TnClientDataSet &dataSet) {
  if (!FPreparando) ChecarConfigurarCampo(&dataSet);
}

void TnDMClientDataSet::nClientDataSetBeforePost(TnClientDataSet &) {
  // Keys are filled before the key check and validation, so an auto-numbered key is present when
  // the row is validated.
  if (FPreparando) return;
  PreencherAutoIncremento();
  ChecarChaveInalterada();
  ValidarDado();
}

void TnDMClientDataSet::nClientDataSetAfterPost(TnClientDataSet &dataSet) {
  if (!FPreparando) ChecarConfigurarCampo(&dataSet);
}

void TnDMClientDataSet::nClientDataSetBeforeCancel(TnClientDataSet &) {}

void TnDMClientDataSet::nClientDataSetAfterCancel(TnClientDataSet &dataSet) {
  if (!FPreparando) ChecarConfigurarCampo(&dataSet);
}

void TnDMClientDataSet::nClientDataSetBeforeDelete(TnClientDataSet &) {
  // Before anything of the delete starts: a detail row still pending would
  // otherwise be posted once its master row is gone.
  if (!FPreparando && !ConfirmarPendentesDetalhes()) throw EAbort();
}

void TnDMClientDataSet::nClientDataSetAfterDelete(TnClientDataSet &) {}

void TnDMClientDataSet::nClientDataSetBeforeScroll(TnClientDataSet &) {}

void TnDMClientDataSet::nClientDataSetAfterScroll(TnClientDataSet &dataSet) {
  if (!FPreparando) ChecarConfigurarCampo(&dataSet);
}

// --- life

void TnDMClientDataSet::DataModuleCreate() {
  // Registered menus are taken only when none were set, and the registered selection check only
  // when empty; PrepararCampos runs last so the fields exist for later steps.
  TnDataModule::DataModuleCreate();
  const TnRegistro &registro = TnRegistro::Instancia();
  if (const TnClasseInfo *info = registro.Info(ClassName()); info && DefAdic.Menus.isEmpty())
    DefAdic.Menus = info->Menus;
  if (DefAdic.VerificaSelecao.isEmpty()) DefAdic.VerificaSelecao = registro.PegarVerificaSelecao(ClassName());
  // A lookup only reads: no change log to keep.
  if (registro.PegarTipoObjeto(ClassName()) == 2) nClientDataSet->SetnLogChanges(false);
  PrepararCampos();
}

void TnDMClientDataSet::DataModuleDestroy() {
  // The owned list is copied and cleared before freeing, so the destructor, which walks the same
  // list, finds nothing left to free again.
  LiberarForm();
  FEditoresAvulsos.clear();
  const QList<TnDMClientDataSet *> proprios = FDetalhesProprios;
  FDetalhesProprios.clear();
  for (TnDMClientDataSet *detalhe : proprios)
    if (Viva(detalhe)) nLiberarDM(detalhe);
  TnDataModule::DataModuleDestroy();
}

// --- opening

void TnDMClientDataSet::PrepararCampos() {
  // Nothing to do without SQL, or when the dataset is already open with its real rows.
  if (nClientDataSet->CommandText().trimmed().isEmpty() || nClientDataSet->Active()) return;
  FPreparando = true;
  // The guard clears the extra condition and FPreparando even when Open or Close throws.
  const auto fim = qScopeGuard([this] {
    nClientDataSet->SetCondicaoExtra(QString());
    FPreparando = false;
  });
  // The structure without the rows: a select that cannot match.
  nClientDataSet->SetVerificaSelecao(QString());
  // The selection check is emptied so only "1 = 0" narrows the select; Abrir sets the real check
  // again before the real open.
  nClientDataSet->SetCondicaoExtra(QStringLiteral("1 = 0"));
  nClientDataSet->Open();
  nClientDataSet->Close();
}

void TnDMClientDataSet::AplicarDicionario() {
  // Runs once; with no fields yet it stays unapplied and is tried again on the next Abrir.
  if (FDicionarioAplicado || nClientDataSet->FieldCount() == 0) return;
  FDicionarioAplicado = true;
  Dicionario(*nClientDataSet);
  AddFieldLookup(*nClientDataSet);
}

void TnDMClientDataSet::Abrir() {
  if (nClientDataSet->Active()) return;
  // Fields are fetched first because the dictionary and lookups are applied to existing fields.
  if (nClientDataSet->FieldCount() == 0) PrepararCampos();
  AplicarDicionario();
  const QString chave = ChavePrimaria();
  // The key is passed only to a SQL-backed dataset, and only when one is known.
  if (!chave.isEmpty() && !nClientDataSet->CommandText().trimmed().isEmpty()) nClientDataSet->SetChavePrimaria(chave);
  nClientDataSet->SetVerificaSelecao(VerificaSelecao());
  nClientDataSet->Open();
}

QString TnDMClientDataSet::VerificaSelecao() const {
  // A manual value wins even when empty, since the flag and not the text marks it; then the
  // action's check, then the module's definition.
  if (FTemVerificaSelecaoManual) return FVerificaSelecaoManual;
  if (Action()) return Action()->VerificaSelecao();
  return DefAdic.VerificaSelecao;
}

void TnDMClientDataSet::SetVerificaSelecaoManual(const QString &nomes) {
  FVerificaSelecaoManual = nomes;
  FTemVerificaSelecaoManual = true;
}

// --- the form

TnFrmVisual *TnDMClientDataSet::CriarForm(QObject *parent) {
  // Any earlier form is freed and the dataset opened before a new form is built on it.
  LiberarForm();
  Abrir();
  TnFrmVisual *form = nullptr;
  switch (TipoForm()) {
    case TnTipoForm::ntfCadGrid:
      form = new TnFrmCadGrid(this, nClientDataSet, DefAdic.Atributos, parent);
      break;
    case TnTipoForm::ntfConGrid: {
      auto *consulta = new TnFrmConGrid(this, nClientDataSet, DefAdic.Atributos, parent);
      QList<TnDefAdic::TnOrdem> ordens;
      // The main order is captioned by CaptionOrdem, else the module's caption, and comes before
      // the additional orders.
      if (!DefAdic.Ordem.trimmed().isEmpty())
        ordens.append({DefAdic.CaptionOrdem.isEmpty() ? FCaption : DefAdic.CaptionOrdem, DefAdic.Ordem});
      ordens.append(DefAdic.OrdensAdicionais);
      consulta->SetOrdens(ordens);
      form = consulta;
      break;
    }
    case TnTipoForm::ntfCadastro: {
      auto *cadastro = new TnFrmCadScrollBox(this, nClientDataSet, DefAdic.Atributos, parent);
      const QStringList chave = CamposChave();
      // A typed key searches for the row only when the key is one field that may not be changed.
      if (!FPodeAlterarChave && chave.size() == 1) {
        if (TnEditorCampo *editor = cadastro->Editor(chave.first()))
          editor->OnProcurarChave = [this](TnEditorCampo &e, const QString &texto) {
            ProcurarRegistro(e.Campo(), texto);
          };
      }
      for (TnEditorCampo *editor : cadastro->Editores())
        if (!editor->Campo()->Definicao().LookupClassName().isEmpty())
          editor->OnBotaoPadrao = [this](TnEditorCampo &e) { AbrirLookup(e.Campo()); };
      form = cadastro;
      break;
    }
  }
  // In every grid register form the cell button runs the field definition's OnButtonClick when
  // set; otherwise it opens the field's lookup, and only on an editable column.
  if (auto *grade = dynamic_cast<TnFrmCadGrid *>(form)) {
    grade->Grid()->OnEditButtonClick = [this, grid = grade->Grid()](QObject *) {
      TnField *campo = grid->SelectedField();
      if (!campo) return;
      if (campo->Definicao().OnButtonClick)
        campo->Definicao().ButtonClick();
      else if (grid->ColunaEditavel(grid->SelectedIndex()))
        AbrirLookup(campo);
    };
  }
  form->SetCaption(FCaption);
  // A detail's form closes with its master's, which asks for both.
  if (!parent) form->OnCloseQuery = [this](TnFrmVisual &, bool &podeFechar) { podeFechar = ConfirmarPendentes(); };
  FForm = form;
  // The id is kept so the destructor can remove this callback before deleting the form.
  FIdAoDestruir = form->AdicionarAoDestruir([this](TnFrmVisual &f) { AoDestruirForm(f); });
  // If building a detail fails, the form is freed and the exception rethrown, so the caller never
  // receives a half-built form.
  try {
    for (const TnInfoDetalhe &info : std::as_const(FInfoDetalhes)) {
      TnDMClientDataSet *detalhe = nullptr;
      // An already live detail of the same class is reused; with several matches the last one
      // wins.
      for (TnDMClientDataSet *existente : Detalhes())
        if (MesmoNome(existente->ClassName(), info.Classe)) detalhe = existente;
      if (!detalhe) {
        TnDataModule *novo = TnRegistro::Instancia().Criar(info.Classe, nullptr, QString(), this);
        detalhe = dynamic_cast<TnDMClientDataSet *>(novo);
        if (!detalhe) {
          // A registered class that is not this module type is freed and its detail skipped.
          if (novo) nLiberarDM(novo);
          continue;
        }
      }
      if (!FDetalhes.contains(detalhe)) FDetalhes.append(detalhe);
      LigarDetalhe(detalhe, info.CamposMestre, info.CamposDetalhe);
      MostrarDetalhe(detalhe, form);
    }
    DepoisConfigurar(form);
  } catch (...) {
    LiberarForm();
    throw;
  }
  return form;
}

namespace {

// The datasets of `modulo` and of its details, at any depth, being edited
// or inserted with something typed; the module's own only when asked.
QList<TnClientDataSet *> DadosPendentes(TnDMClientDataSet *modulo, bool proprio) {
  // Depth-first, each module before its details, so PerguntarPendentes posts masters before their
  // details and cancels in reverse, details first.
  QList<TnClientDataSet *> pendentes;
  std::function<void(TnDMClientDataSet *, bool)> juntar = [&](TnDMClientDataSet *m, bool incluir) {
    TnClientDataSet *dados = m->nClientDataSet;
    if (incluir && dados && dados->Active() && dados->State() != TnDataSetState::Browse && dados->Modified())
      pendentes.append(dados);
    for (TnDMClientDataSet *detalhe : m->Detalhes()) juntar(detalhe, true);
  };
  juntar(modulo, proprio);
  return pendentes;
}

}  // namespace

// The module's own pending row counts here, unlike in the delete check below.
bool TnDMClientDataSet::ConfirmarPendentes() {
  return PerguntarPendentes(DadosPendentes(this, true), FCaption, QStringLiteral("fechar"));
}

bool TnDMClientDataSet::ConfirmarPendentesDetalhes() {
  // The row being deleted is this module's own, so only the details' pending rows are collected.
  const QList<TnClientDataSet *> pendentes = DadosPendentes(this, false);
  if (pendentes.isEmpty()) return true;
  // Named after the grid that holds the typed row.
  QString titulo;
  // The title is the caption of the first detail whose subtree has a pending row.
  for (TnDMClientDataSet *detalhe : Detalhes())
    if (titulo.isEmpty() && !DadosPendentes(detalhe, true).isEmpty()) titulo = detalhe->Caption();
  return PerguntarPendentes(pendentes, titulo, QStringLiteral("excluir"));
}

bool TnDMClientDataSet::PerguntarPendentes(const QList<TnClientDataSet *> &pendentes, const QString &titulo,
                                           const QString &acao) {
  if (pendentes.isEmpty()) return true;
  // Answer 0 posts every pending dataset, 1 cancels them, any other answer refuses; each dataset's
  // state is checked again and a browsing one skipped.
  const int resposta = nPerguntarGravarAntes(titulo, acao);
  if (resposta == 0) {
    for (TnClientDataSet *dados : pendentes)
      if (dados->State() != TnDataSetState::Browse) dados->Post();
    return true;
  }
  if (resposta == 1) {
    for (auto it = pendentes.crbegin(); it != pendentes.crend(); ++it)
      if ((*it)->State() != TnDataSetState::Browse) (*it)->Cancel();
    return true;
  }
  return false;
}

void TnDMClientDataSet::LiberarForm() {
  // FForm is a guarded pointer: null when the form was already destroyed, and then nothing is
  // deleted.
  if (FForm) delete FForm.data();
  FForm = nullptr;
}

void TnDMClientDataSet::AoDestruirForm(TnFrmVisual &form) {
  // The form is going away, so the stored callback id no longer refers to anything.
  FIdAoDestruir = 0;
  DoFormDestroy(&form);
  Notification(&form, TnOperacao::opRemove);
  // Each master up the chain is notified too; the walk stops at a module of another type or one no
  // longer live.
  for (TnDataModule *m = DmMaster(); Viva(m);) {
    auto *mestre = dynamic_cast<TnDMClientDataSet *>(m);
    if (!mestre) break;
    mestre->Notification(&form, TnOperacao::opRemove);
    m = mestre->DmMaster();
  }
}

// --- details

void TnDMClientDataSet::AddInfoDetalhe(const QString &classeDetalhe, const QString &camposMestre,
                                       const QString &camposDetalhe, const QString &, const QString &, const QString &,
                                       bool, bool, bool) {
  // Only the detail class and the link fields are kept; the remaining arguments are accepted and
  // ignored.
  FInfoDetalhes.append({classeDetalhe, camposMestre, camposDetalhe});
}

TnDMClientDataSet *TnDMClientDataSet::CriarDetalhe(const QString &classeDetalhe, const QString &camposLigacao,
                                                   TnFrmVisual *form, TnDataModule *dm, const QString &modo, QObject *,
                                                   bool) {
  TnDMClientDataSet *detalhe = nullptr;
  // A given module is refused when it is this one or of another type; when its designed master is
  // another module, this module becomes its linked master and owns it, freeing it on destroy.
  if (dm) {
    detalhe = dynamic_cast<TnDMClientDataSet *>(dm);
    if (!detalhe || detalhe == this) return nullptr;
    if (detalhe->TnDataModule::DmMaster() != this) {
      detalhe->FMestreLigado = this;
      if (!FDetalhesProprios.contains(detalhe)) FDetalhesProprios.append(detalhe);
    }
  } else {
    for (TnDMClientDataSet *existente : Detalhes())
      if (MesmoNome(existente->ClassName(), classeDetalhe)) detalhe = existente;
    if (!detalhe) {
      TnDataModule *novo = TnRegistro::Instancia().Criar(classeDetalhe, nullptr, modo, this);
      detalhe = dynamic_cast<TnDMClientDataSet *>(novo);
      if (!detalhe) {
        if (novo) nLiberarDM(novo);
        return nullptr;
      }
    }
  }
  if (!FDetalhes.contains(detalhe)) FDetalhes.append(detalhe);
  // The same link fields are used on both sides.
  LigarDetalhe(detalhe, camposLigacao, camposLigacao);
  if (form) MostrarDetalhe(detalhe, form);
  return detalhe;
}

void TnDMClientDataSet::LigarDetalhe(TnDMClientDataSet *detalhe, const QString &camposMestre,
                                     const QString &camposDetalhe) {
  // This module is opened first so the detail has an open master to follow when it opens.
  Abrir();
  // Accepts commas or semicolons: "EMPRESA, CODIGO;ITEM" gives "EMPRESA;CODIGO;ITEM".
  auto lista = [](const QString &campos) {
    QStringList nomes;
    for (const QString &nome : campos.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
      if (!nome.trimmed().isEmpty()) nomes << nome.trimmed();
    return nomes.join(QLatin1Char(';'));
  };
  TnClientDataSet *dados = detalhe->nClientDataSet;
  // An edit in progress on the detail is cancelled before it is bound to the master.
  if (dados->Active() && dados->State() != TnDataSetState::Browse) dados->Cancel();
  dados->SetMasterSource(nClientDataSet, lista(camposMestre), lista(camposDetalhe));
  detalhe->Abrir();
}

void TnDMClientDataSet::MostrarDetalhe(TnDMClientDataSet *detalhe, TnFrmVisual *form) {
  // The detail's form goes into a borderless panel named "pnl" plus the detail's name, filling the
  // form's client area; FDetalheDeForm makes that form a grid unless a type was set.
  auto *area = new TnPainel(form->AreaCliente(), QStringLiteral("pnl") + detalhe->Name());
  area->SetAlign(TnAlinhamento::alClient);
  area->SetBorda(false);
  detalhe->FDetalheDeForm = true;
  detalhe->CriarForm(area);
}

QList<TnDMClientDataSet *> TnDMClientDataSet::Detalhes() const {
  // Freed details are filtered out, so callers only get modules that are still live.
  QList<TnDMClientDataSet *> vivos;
  for (TnDMClientDataSet *detalhe : FDetalhes)
    if (Viva(detalhe)) vivos.append(detalhe);
  return vivos;
}

TnDataModule *TnDMClientDataSet::DmMaster() const {
  // The designed master wins; the linked master counts only while it is still live.
  if (TnDataModule *mestre = TnDataModule::DmMaster()) return mestre;
  return Viva(FMestreLigado) ? FMestreLigado : nullptr;
}

TnDataModule *TnDMClientDataSet::FindGlobalDataModule(const QString &nome) const {
  // Matches the design name or the name, any case.
  auto combina = [&](const TnDataModule *dm) {
    return dm && (MesmoNome(dm->NomeDesign(), nome) || MesmoNome(dm->Name(), nome));
  };
  for (TnDMClientDataSet *detalhe : Detalhes())
    if (combina(detalhe)) return detalhe;
  for (TnDataModule *dm : TnRegistro::Instancia().Instancias())
    if (dm->TnDataModule::DmMaster() == this && combina(dm)) return dm;
  const TnDataModule *atual = this;
  // Search order: own details, registry modules whose designed master is this one, then up the
  // master chain checking each master and its other details, and finally the global search. The
  // bound of 16 levels ends the walk even if masters form a cycle.
  for (int profundidade = 0; profundidade < 16; ++profundidade) {
    const auto *comoDM = dynamic_cast<const TnDMClientDataSet *>(atual);
    TnDataModule *mestre = comoDM ? comoDM->DmMaster() : atual->TnDataModule::DmMaster();
    if (!mestre) break;
    if (combina(mestre)) return mestre;
    // A sibling: another detail of the same master.
    if (auto *mestreDM = dynamic_cast<TnDMClientDataSet *>(mestre))
      for (TnDMClientDataSet *irmao : mestreDM->Detalhes())
        if (irmao != this && combina(irmao)) return irmao;
    atual = mestre;
  }
  return ::FindGlobalDataModule(nome);
}

// --- automatic key

QStringList TnDMClientDataSet::CamposChave() const { return Nomes(ChavePrimaria()); }

// The position of the field in the key decides which earlier key fields group the numbering; a
// field outside the key numbers over the whole table.
qint64 TnDMClientDataSet::ProximoCodigo(TnField *campo) {
  const QStringList chave = CamposChave();
  int posicao = -1;
  for (int i = 0; i < chave.size(); ++i)
    if (MesmoNome(chave[i], campo->FieldName())) posicao = i;
  QList<TnField *> anteriores;
  for (int i = 0; i < posicao; ++i) {
    TnField *anterior = nClientDataSet->FindField(chave[i]);
    if (!anterior || anterior->IsNull()) return 0;  // not known yet
    anteriores.append(anterior);
  }
  qint64 proximo = 1;
  // Without SQL the count starts at 1 and only rows in memory can raise it.
  if (!nClientDataSet->CommandText().trimmed().isEmpty()) {
    QStringList condicoes;
    for (const TnField *anterior : anteriores) condicoes << ValorParaSQL(anterior, QStringLiteral("="), true);
    proximo = nDMSQLDataSet()->PegarProximoCodigo(nClientDataSet->Tabela(), campo->FieldName(),
                                                  condicoes.join(QStringLiteral(" and ")));
  }
  // Rows only in memory (a dataset of no table, or not written yet) count
  // too: every row, whatever the current view shows.
  TnClientDataSet todas;
  todas.CloneCursor(nClientDataSet, true);
  const int indice = todas.IndexOfField(campo->FieldName());
  QList<int> indicesAnteriores;
  for (const TnField *anterior : anteriores) indicesAnteriores << todas.IndexOfField(anterior->FieldName());
  for (int linha = 0; linha < todas.RecordCount(); ++linha) {
    const TnValoresLinha valores = todas.Linha(linha);
    bool mesmoGrupo = true;
    for (int k = 0; k < anteriores.size() && mesmoGrupo; ++k)
      mesmoGrupo = MesmoValor(valores.value(indicesAnteriores[k]), anteriores[k]->Value());
    if (!mesmoGrupo) continue;
    bool ok = false;
    const qint64 valor = valores.value(indice).toLongLong(&ok);
    // Rows whose value is not a whole number are skipped; with the database giving 5 and rows 4
    // and 7 in the group, the result is 8.
    if (ok && valor + 1 > proximo) proximo = valor + 1;
  }
  return proximo;
}

void TnDMClientDataSet::PreencherAutoIncremento() {
  const TnDataSetState estado = nClientDataSet->State();
  // Only a row being inserted gets numbered.
  if (estado != TnDataSetState::Insert) return;
  for (const QString &nome : CamposChave()) {
    TnField *campo = nClientDataSet->FindField(nome);
    // Only empty key fields marked auto-increment are filled; a result of 0 means an earlier key
    // field is still empty, and the field is left null.
    if (!campo || !campo->Definicao().AutoIncrementar() || !campo->IsNull()) continue;
    const qint64 proximo = ProximoCodigo(campo);
    if (proximo > 0) campo->SetAsInteger(proximo);
  }
}

void TnDMClientDataSet::ChecarChaveInalterada() {
  // Allowed when the module permits key changes; only rows in Edit are checked, each key field's
  // value against its old value.
  if (FPodeAlterarChave || nClientDataSet->State() != TnDataSetState::Edit) return;
  for (const QString &nome : CamposChave()) {
    TnField *campo = nClientDataSet->FindField(nome);
    if (campo && !MesmoValor(campo->Value(), campo->OldValue()))
      throw EnField(campo, QStringLiteral("Não é permitido alterar a chave do registro."));
  }
}

// --- services

void TnDMClientDataSet::ChecarConfigurarCampo(TnRemetente sender) { ConfigurarCampo(sender); }

void TnDMClientDataSet::EdEnabledField(TnField *campo, bool habilitar) {
  if (campo) campo->Definicao().SetEnabled(habilitar);
}

void TnDMClientDataSet::EdEnabledField(const QString &nomeCampo, bool habilitar) {
  EdEnabledField(nClientDataSet->FindField(nomeCampo), habilitar);
}

void TnDMClientDataSet::EdEnabledFields(bool habilitar) {
  for (int i = 0; i < nClientDataSet->FieldCount(); ++i) nClientDataSet->Fields(i)->Definicao().SetEnabled(habilitar);
  // A grid form's grid also turns read-only when fields are disabled.
  if (auto *grade = dynamic_cast<TnFrmCadGrid *>(FForm.data())) grade->Grid()->SetReadOnly(!habilitar);
}

void TnDMClientDataSet::EdReadOnlyField(TnField *campo, bool somenteLeitura) {
  if (campo) campo->Definicao().SetReadOnly(somenteLeitura);
}

void TnDMClientDataSet::EdReadOnlyField(const QString &nomeCampo, bool somenteLeitura) {
  EdReadOnlyField(nClientDataSet->FindField(nomeCampo), somenteLeitura);
}

TnEditorCampo *TnDMClientDataSet::EdFindFieldControl(TnField *campo) {
  if (!campo) return nullptr;
  bool doDataSet = false;
  // A field that does not belong to this dataset gets no editor.
  for (int i = 0; i < nClientDataSet->FieldCount() && !doDataSet; ++i) doDataSet = nClientDataSet->Fields(i) == campo;
  if (!doDataSet) return nullptr;
  // The form's own editor is preferred; otherwise a standalone editor is kept per field in
  // FEditoresAvulsos and created only on first request.
  if (auto *cadastro = dynamic_cast<TnFrmCadastro *>(FForm.data()))
    if (TnEditorCampo *editor = cadastro->Editor(campo)) return editor;
  // Editors of fields the dataset no longer has (its fields were made again)
  // are dropped.
  for (auto it = FEditoresAvulsos.begin(); it != FEditoresAvulsos.end();) {
    bool existe = false;
    for (int i = 0; i < nClientDataSet->FieldCount() && !existe; ++i) existe = nClientDataSet->Fields(i) == it->first;
    it = existe ? std::next(it) : FEditoresAvulsos.erase(it);
  }
  auto &editor = FEditoresAvulsos[campo];
  if (!editor) editor = std::make_unique<TnEditorCampo>(campo, nullptr);
  return editor.get();
}

TnEditorCampo *TnDMClientDataSet::EdFindFieldControl(const QString &nomeCampo) {
  return EdFindFieldControl(nClientDataSet->FindField(nomeCampo));
}

void TnDMClientDataSet::HabilitaDesabilitaActions(const QStringList &nomes, bool habilitar) {
  if (FForm) FForm->HabilitaDesabilitaActions(nomes, habilitar);
}

bool TnDMClientDataSet::AbrirLookup(TnField *campo) {
  if (!campo) return false;
  const QString classe = campo->Definicao().LookupClassName();
  if (classe.isEmpty()) return false;
  // The lookup's class comes from the field definition; failing to prepare it, or getting this
  // very module, returns false.
  auto *lookup = dynamic_cast<TnDMClientDataSet *>(PrepararDM(classe, QString(), false, true));
  if (!lookup || lookup == this) return false;
  lookup->Abrir();
  QStringList ligacao = Nomes(campo->Definicao().LinkKeyFields());
  if (ligacao.isEmpty()) ligacao << campo->FieldName();
  TnClientDataSet *dadosLookup = lookup->nClientDataSet;
  // Narrowed by the link fields already filled here, the last one excepted.
  QStringList condicoes;
  // Example: link fields "EMPRESA;CODIGO" with EMPRESA filled here give the filter "EMPRESA =
  // <value>"; the last field is the one being chosen.
  for (int i = 0; i + 1 < ligacao.size(); ++i) {
    const TnField *proprio = nClientDataSet->FindField(ligacao[i]);
    if (proprio && !proprio->IsNull() && dadosLookup->FindField(ligacao[i]))
      condicoes << ligacao[i] + QStringLiteral(" = ") + ValorParaFiltro(proprio->Value());
  }
  // The filter object lives until the method returns, through the modal form.
  const TnFiltroTemporario filtro(lookup, condicoes.join(QStringLiteral(" and ")));
  // The lookup's field for each link field: the one of the same name, else
  // the lookup's key field in the same place from the end (a field named
  // otherwise than its key, such as CODIGOUSUARIORESP, takes CODIGOUSUARIO).
  const QStringList chaveLookup = Nomes(lookup->ChavePrimaria());
  auto doLookup = [&](qsizetype i) -> TnField * {
    if (TnField *mesmo = dadosLookup->FindField(ligacao[i])) return mesmo;
    // Counts from the end of both lists: link [EMPRESA, CODIGOUSUARIORESP] against lookup key
    // [EMPRESA, CODIGOUSUARIO] gives, for i = 1, j = 2 - (2 - 1) = 1, so CODIGOUSUARIO.
    const qsizetype j = chaveLookup.size() - (ligacao.size() - i);
    return j >= 0 ? dadosLookup->FindField(chaveLookup[j]) : nullptr;
  };
  // The lookup opens positioned on the row matching the field's current value.
  if (const TnField *ultimo = doLookup(ligacao.size() - 1); ultimo && !campo->IsNull())
    dadosLookup->Locate(ultimo->FieldName(), campo->Value());
  std::unique_ptr<TnFrmVisual> form(lookup->CriarForm());
  // Any answer but OK leaves this row untouched.
  if (form->ShowModal() != mrOk) return false;
  // A browsing row goes into edit, then every link field that is not calculated takes the chosen
  // row's value.
  if (nClientDataSet->State() == TnDataSetState::Browse) nClientDataSet->Edit();
  for (qsizetype i = 0; i < ligacao.size(); ++i) {
    TnField *proprio = nClientDataSet->FindField(ligacao[i]);
    const TnField *escolhido = doLookup(i);
    if (proprio && escolhido && !proprio->Calculado()) proprio->SetValue(escolhido->Value());
  }
  return true;
}

void TnDMClientDataSet::ProcurarRegistro(TnField *campo, const QString &texto) {
  if (!campo) return;
  // Any pending edit is cancelled before moving; text that converts to null changes nothing, and a
  // key with no row raises.
  if (nClientDataSet->State() != TnDataSetState::Browse) nClientDataSet->Cancel();
  const QVariant valor = campo->Converter(texto);
  if (valor.isNull()) return;
  if (!nClientDataSet->Locate(campo->FieldName(), valor))
    throw EnField(campo, QStringLiteral("Não existe registro com esta chave"));
}
