/*
 * An editor for one field that keeps no state of its own: enabled, read-only, visible and hint are
 * read from and written to the field's Definicao, and its position comes from an optional TnPainel
 * container. Typing, leaving, clicking the button and focusing first check that state, then run
 * the definition's or the editor's callbacks through nExecutarProtegido. The form is found by
 * walking up the QObject parents. The free functions at the end tell which fields the register
 * fills by itself.
 */
#include "nEditorCampo_U.h"

#include "nClientDataSet_U.h"
#include "nDefinicao_U.h"
#include "nFrmVisual_U.h"
#include "nGuarda_U.h"
#include "nPainel_U.h"

// With a container the editor is parented to it and dies with that panel; otherwise to `parent`,
// which is null for an editor of no form.
TnEditorCampo::TnEditorCampo(TnField *campo, TnPainel *container, QObject *parent)
    : QObject(container ? static_cast<QObject *>(container) : parent), FCampo(campo), FContainer(container) {
  setObjectName(QStringLiteral("ed") + campo->FieldName());
  if (FContainer) FCampo->Definicao().SetContainer(FContainer);
}

// The container is cleared only while it is still this editor's, so one registered later by
// another editor is kept.
TnEditorCampo::~TnEditorCampo() {
  // The definition outlives the form: it must not keep pointing at the row.
  if (FContainer && FCampo->Definicao().Container() == FContainer) FCampo->Definicao().SetContainer(nullptr);
}

TnFrmVisual *TnEditorCampo::Form() const {
  for (QObject *p = parent(); p; p = p->parent())
    if (auto *form = dynamic_cast<TnFrmVisual *>(p)) return form;
  return nullptr;
}

bool TnEditorCampo::Enabled() const { return FCampo->Definicao().Enabled(); }

void TnEditorCampo::SetEnabled(bool valor) { FCampo->Definicao().SetEnabled(valor); }

// Read-only when either the definition or the field itself is; SetReadOnly changes only the
// definition, so a read-only field stays read-only.
bool TnEditorCampo::ReadOnly() const { return FCampo->Definicao().ReadOnly() || FCampo->ReadOnly(); }

void TnEditorCampo::SetReadOnly(bool valor) { FCampo->Definicao().SetReadOnly(valor); }

bool TnEditorCampo::Visible() const { return FCampo->Definicao().Visible(); }

void TnEditorCampo::SetVisible(bool valor) {
  // Hiding also hides the container, so the whole row disappears from the panel.
  FCampo->Definicao().SetVisible(valor);
  if (FContainer) FContainer->SetVisible(valor);
}

bool TnEditorCampo::PodeEditar() const {
  const TnClientDataSet *dados = FCampo->DataSet();
  return Enabled() && Visible() && !ReadOnly() && dados && dados->Active();
}

QString TnEditorCampo::Text() const {
  const TnClientDataSet *dados = FCampo->DataSet();
  if (!dados || !dados->Active()) return {};
  return FCampo->Text();
}

const QString &TnEditorCampo::Hint() const { return FCampo->Definicao().Hint(); }

int TnEditorCampo::Top() const { return FContainer ? FContainer->Top() : 0; }

int TnEditorCampo::Height() const { return FContainer ? FContainer->Height() : 0; }

// Searching applies only to a stored row: a handler set, the dataset not inserting and not empty.
// In Browse on a filled table, typing searches; in Insert it sets the value.
bool TnEditorCampo::ProcuraChave() const {
  const TnClientDataSet *dados = FCampo->DataSet();
  return OnProcurarChave && dados && dados->State() != TnDataSetState::Insert && !dados->IsEmpty();
}

// False when the editor cannot edit; otherwise the result is nExecutarProtegido's. The plain path
// enters Edit from Browse, sets the text, then fires the definition's Change with the new value in
// place.
bool TnEditorCampo::Digitar(const QString &texto) {
  if (!PodeEditar()) return false;
  return nExecutarProtegido([&] {
    if (ProcuraChave()) {
      // Copied before the call so the callback stays alive even if the handler reassigns
      // OnProcurarChave.
      const auto procurar = OnProcurarChave;
      procurar(*this, texto);
      return;
    }
    TnClientDataSet *dados = FCampo->DataSet();
    if (dados->State() == TnDataSetState::Browse) dados->Edit();
    FCampo->SetText(texto);
    FCampo->Definicao().Change();
  });
}

// With no OnExit, leaving always succeeds.
bool TnEditorCampo::Sair() {
  if (!FCampo->Definicao().OnExit) return true;
  return nExecutarProtegido([&] { FCampo->Definicao().Exit(); });
}

// The definition's OnButtonClick runs even on a read-only editor; the default button runs only on
// an editable one.
bool TnEditorCampo::ClicarBotao() {
  if (!Enabled() || !Visible()) return false;
  if (FCampo->Definicao().OnButtonClick) return nExecutarProtegido([&] { FCampo->Definicao().ButtonClick(); });
  if (!OnBotaoPadrao || ReadOnly()) return false;
  const auto padrao = OnBotaoPadrao;
  return nExecutarProtegido([&] { padrao(*this); });
}

// True even without a form: an editor of no form has nothing to focus but is not refused.
bool TnEditorCampo::SetFocus() {
  if (!Enabled() || !Visible()) return false;
  if (TnFrmVisual *form = Form()) form->SetFoco(this);
  return true;
}

bool TnEditorCampo::Focado() const {
  const TnFrmVisual *form = Form();
  return form && form->Foco() == this;
}

// Numbered by the register: an AutoIncrementar field, or a detail's link field, which the master
// fills. With DetailFields "CodigoEmpresa; CodigoProtocolo", field "CODIGOPROTOCOLO" matches after
// trimming, ignoring case.
bool nNumeradoPeloCadastro(const TnField &campo) {
  if (campo.Definicao().AutoIncrementar()) return true;
  const TnClientDataSet *dados = campo.DataSet();
  if (!dados || !dados->MasterSource()) return false;
  for (const QString &nome : dados->DetailFields().split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (nome.trimmed().compare(campo.FieldName(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool nPreenchidoPeloCadastro(const TnField &campo) { return nNumeradoPeloCadastro(campo) || !campo.IsNull(); }
