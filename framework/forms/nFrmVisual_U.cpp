/*
 * Implements the base form model: three stacked panels, tool buttons kept in an ordered list,
 * actions held as child objects, and focus tracked on the outermost form. Showing and modal runs
 * are handed to two process-wide hooks that a UI layer or test installs. ShowModal, Fechar and the
 * destructor cooperate through FExibindo and FVisible: the modal hook returns after Fechar accepts
 * a close, and a form still visible outside a modal run is reported hidden when it is destroyed.
 * Clean-up handlers registered by id run at destruction.
 */
#include "nFrmVisual_U.h"

#include <utility>

#include "nAction_U.h"
#include "nDataModule_U.h"

namespace {

TnExecutarFormModal &HookModal() {
  // Function-local statics are created on first use, so a hook can be installed before any form
  // exists.
  static TnExecutarFormModal hook;
  return hook;
}

TnMostrarForm &HookMostrar() {
  static TnMostrarForm hook;
  return hook;
}

QString SoLetrasEDigitos(const QString &texto) {
  QString resultado;
  for (const QChar c : texto)
    if (c.isLetterOrNumber() && c.unicode() < 128) resultado.append(c);
  return resultado;
}

}  // namespace

TnExecutarFormModal nSetExecutarFormModal(TnExecutarFormModal hook) {
  // Returns the previous hook, so a caller can put it back when done.
  return std::exchange(HookModal(), std::move(hook));
}

TnMostrarForm nSetMostrarForm(TnMostrarForm hook) { return std::exchange(HookMostrar(), std::move(hook)); }

TnFrmVisual::TnFrmVisual(TnDataModule *dataModule, QObject *parent)
    : QObject(parent),
      FDataModule(dataModule),
      FAreaTopo(new TnPainel(this, QStringLiteral("pnlTopo"))),
      FAreaToolBar(new TnPainel(this, QStringLiteral("pnlToolBar"))),
      FAreaCliente(new TnPainel(this, QStringLiteral("pnlCliente"))) {
  setObjectName(QStringLiteral("Frm") + (dataModule ? dataModule->Name() : QString()));
  FAreaToolBar->SetAlign(TnAlinhamento::alTop);
  FAreaTopo->SetAlign(TnAlinhamento::alTop);
  FAreaTopo->SetBorda(false);
  FAreaCliente->SetAlign(TnAlinhamento::alClient);
  FAreaCliente->SetBorda(false);
}

TnFrmVisual::~TnFrmVisual() {
  // Handlers may add or remove others while running: take them all first.
  auto handlers = std::move(FAoDestruir);
  FAoDestruir.clear();
  for (auto &[id, handler] : handlers) {
    try {
      handler(*this);
    } catch (...) {
      // A destructor must not raise; a failing clean-up of a module is not
      // worth losing the rest of them.
    }
  }
  // A form still visible and not in a modal run is reported hidden; ShowModal clears FVisible
  // itself when it ends.
  if (FVisible && !FExibindo && HookMostrar()) {
    try {
      HookMostrar()(*this, false);
    } catch (...) {
    }
  }
}

QString TnFrmVisual::ClassName() const { return QStringLiteral("TnFrmVisual"); }

bool TnFrmVisual::HerdaDe(const QString &nomeClasse) const {
  return nomeClasse.compare(QStringLiteral("TnFrmVisual"), Qt::CaseInsensitive) == 0;
}

TnFrmVisual *TnFrmVisual::FormPai() const {
  for (QObject *p = parent(); p; p = p->parent())
    if (auto *form = dynamic_cast<TnFrmVisual *>(p)) return form;
  return nullptr;
}

TnToolButton *TnFrmVisual::CriarToolButton(const QString &caption, const QString &hint, int imageIndex,
                                           TnEventoNotify onClick, const QString &shortCut, int tag, int indice,
                                           bool separador, bool mostrarCaption, bool visivel, const char *classeAction,
                                           const QString &nome) {
  auto *botao = new TnToolButton(FAreaToolBar);
  botao->SetName(nome.isEmpty() ? QStringLiteral("btn") + SoLetrasEDigitos(caption) : nome);
  botao->SetCaption(caption);
  botao->SetHint(hint);
  botao->SetImageIndex(imageIndex);
  botao->OnClick = std::move(onClick);
  botao->SetShortCut(shortCut);
  botao->SetTag(tag);
  botao->SetSeparador(separador);
  botao->SetMostrarCaption(mostrarCaption);
  botao->SetVisible(visivel);
  if (classeAction) botao->SetClasseAction(QString::fromUtf8(classeAction));
  // Null entries are dropped before the index is applied, so `indice` counts the buttons still
  // present; an index out of range appends.
  FToolButtons.removeAll(nullptr);
  if (indice < 0 || indice >= FToolButtons.size())
    FToolButtons.append(botao);
  else
    FToolButtons.insert(indice, botao);
  return botao;
}

TnToolButton *TnFrmVisual::ToolButton(const QString &nomeOuCaption) const {
  // Names are tried on every button before captions, so a name wins over another button's equal
  // caption.
  for (const auto &botao : FToolButtons)
    if (botao && botao->Name().compare(nomeOuCaption, Qt::CaseInsensitive) == 0) return botao;
  for (const auto &botao : FToolButtons)
    if (botao && botao->Caption().compare(nomeOuCaption, Qt::CaseInsensitive) == 0) return botao;
  return nullptr;
}

TnActionForm *TnFrmVisual::CriarAction(const QString &nome, const QString &caption, TnEventoNotify onExecute,
                                       const QString &shortCut, int imageIndex) {
  // An action with the same name is deleted first, which leaves one action per name.
  delete Action(nome);
  auto *action = new TnActionForm(this);
  action->SetName(nome);
  action->SetCaption(caption);
  action->OnExecute = std::move(onExecute);
  action->SetShortCut(shortCut);
  action->SetImageIndex(imageIndex);
  return action;
}

TnActionForm *TnFrmVisual::Action(const QString &nome) const {
  for (QObject *filho : children())
    if (auto *action = dynamic_cast<TnActionForm *>(filho))
      if (action->Name().compare(nome, Qt::CaseInsensitive) == 0) return action;
  return nullptr;
}

QList<TnActionForm *> TnFrmVisual::Actions() const {
  QList<TnActionForm *> actions;
  for (QObject *filho : children())
    if (auto *action = dynamic_cast<TnActionForm *>(filho)) actions.append(action);
  return actions;
}

void TnFrmVisual::HabilitaDesabilitaActions(const QStringList &nomes, bool habilitar) {
  for (const QString &nome : nomes)
    if (TnActionForm *action = Action(nome.trimmed())) action->SetEnabled(habilitar);
}

bool TnFrmVisual::ExecutarAction(const QString &nome, QObject *sender) {
  TnActionForm *action = Action(nome);
  return action && action->Execute(sender);
}

void TnFrmVisual::ConfigurarActionForm(const QList<int> &tipos, bool valor) {
  FTiposActionForm = tipos;
  FValorActionForm = valor;
}

bool TnFrmVisual::PressionarAtalho(QKeyCombination tecla) {
  // Visible, enabled tool buttons are tried before enabled actions; the first match runs and ends
  // the search.
  if (tecla.key() == Qt::Key_unknown) return false;
  for (const auto &botao : std::as_const(FToolButtons))
    if (botao && botao->Visible() && botao->Enabled() && botao->ShortCut() == tecla) {
      botao->Click();
      return true;
    }
  for (TnActionForm *action : Actions())
    if (action->Enabled() && action->ShortCut() == tecla) {
      action->Execute();
      return true;
    }
  return false;
}

bool TnFrmVisual::PressionarAtalho(int tecla, TShiftState shift) {
  Qt::Key chave = Qt::Key_unknown;
  // Codes 112 to 135 map in order onto F1 to F24 (116 gives F5); digits and capital letters keep
  // their character code, which equals Qt's key value for them; any other code answers false.
  if (tecla >= 112 && tecla <= 135)
    chave = static_cast<Qt::Key>(Qt::Key_F1 + (tecla - 112));
  else if (tecla == nTeclaEnter)
    chave = Qt::Key_Return;
  else if (tecla == nTeclaTab)
    chave = Qt::Key_Tab;
  else if (tecla == nTeclaEsc)
    chave = Qt::Key_Escape;
  else if (tecla == 45)
    chave = Qt::Key_Insert;
  else if (tecla == 46)
    chave = Qt::Key_Delete;
  else if (tecla == 38)
    chave = Qt::Key_Up;
  else if (tecla == 40)
    chave = Qt::Key_Down;
  else if ((tecla >= '0' && tecla <= '9') || (tecla >= 'A' && tecla <= 'Z'))
    chave = static_cast<Qt::Key>(tecla);
  if (chave == Qt::Key_unknown) return false;
  Qt::KeyboardModifiers mods;
  if (shift.testFlag(ssShift)) mods |= Qt::ShiftModifier;
  if (shift.testFlag(ssCtrl)) mods |= Qt::ControlModifier;
  if (shift.testFlag(ssAlt)) mods |= Qt::AltModifier;
  return PressionarAtalho(QKeyCombination(mods, chave));
}

QObject *TnFrmVisual::Foco() const {
  // Focus lives on the outermost form; an embedded form reads and writes its ancestor's.
  if (TnFrmVisual *pai = FormPai()) return pai->Foco();
  return FFoco;
}

void TnFrmVisual::SetFoco(QObject *controle) {
  if (TnFrmVisual *pai = FormPai()) {
    pai->SetFoco(controle);
    return;
  }
  FFoco = controle;
  ++FVezesFoco;
}

int TnFrmVisual::VezesFoco() const {
  if (TnFrmVisual *pai = FormPai()) return pai->VezesFoco();
  return FVezesFoco;
}

void TnFrmVisual::Show() {
  FVisible = true;
  if (HookMostrar()) HookMostrar()(*this, true);
}

void TnFrmVisual::Hide() {
  // The early return keeps the hook from hearing a second hide.
  if (!FVisible) return;
  FVisible = false;
  if (HookMostrar()) HookMostrar()(*this, false);
}

int TnFrmVisual::ShowModal() {
  FModalResult = mrNone;
  const TnExecutarFormModal hook = HookModal();
  // Without a modal hook the form is never shown and reports mrCancel.
  if (!hook) {
    FModalResult = mrCancel;
    return FModalResult;
  }
  FExibindo = true;
  FVisible = true;
  try {
    hook(*this);
  } catch (...) {
    FExibindo = false;
    FVisible = false;
    throw;
  }
  // FExibindo still set means no close was accepted during the run, so the result becomes
  // mrCancel.
  if (FExibindo) FModalResult = mrCancel;  // the hook returned with the form open
  FExibindo = false;
  FVisible = false;
  return FModalResult;
}

bool TnFrmVisual::Fechar(int modalResult) {
  // The result is set before OnCloseQuery so the handler can read it; a refusal or a raise puts it
  // back to mrNone.
  FModalResult = modalResult;
  bool podeFechar = true;
  try {
    if (OnCloseQuery) OnCloseQuery(*this, podeFechar);
  } catch (...) {
    FModalResult = mrNone;
    throw;
  }
  if (!podeFechar) {
    FModalResult = mrNone;
    return false;
  }
  // During a modal run, clearing FExibindo lets the hook return; otherwise the form is hidden.
  if (FExibindo)
    FExibindo = false;
  else
    Hide();
  return true;
}

int TnFrmVisual::AdicionarAoDestruir(std::function<void(TnFrmVisual &)> handler) {
  // Ids only grow, so a removed id is never handed out again; erasing an unknown id does nothing.
  const int id = FProximoAoDestruir++;
  FAoDestruir.emplace(id, std::move(handler));
  return id;
}

void TnFrmVisual::RemoverAoDestruir(int id) { FAoDestruir.erase(id); }
