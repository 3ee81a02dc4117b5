/*
 * Plugs the Qt user interface into the framework's replaceable hooks. nInstalarUi swaps in the Qt
 * dialogs, field and parameter focusing over the open views, modal and non-modal form showing, the
 * progress presenter and the wait cursor, and keeps each hook it replaced in Anteriores so
 * nDesinstalarUi can put them all back. Modal forms run in a QDialog loop watched by a timer; a
 * non-modal MDI form goes to the main window's hook when one is set, and any other form gets its
 * own window. nInstalarIdioma makes Brazilian Portuguese the default locale and loads Qt's own
 * translations once.
 */
#include "nInstalarUi_U.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <memory>

#include "nCursorEspera_U.h"
#include "nDialogosQt_U.h"
#include "nFraProgresso_U.h"
#include "nFrmVisual_U.h"
#include "nGuarda_U.h"
#include "nVisaoForm_U.h"
#include "nVisaoPowerParam_U.h"

namespace {

// A function-local static, so it exists on first use; it stays empty until
// nSetMostrarNaJanelaPrincipal sets it, which is why MostrarForm tests it before calling it.
TnMostrarNaJanelaPrincipal &MostrarNaPrincipal() {
  static TnMostrarNaJanelaPrincipal mostrar;
  return mostrar;
}

// The hooks that were in place before nInstalarUi, given back by nDesinstalarUi; Anteriores being
// non-null is what marks the UI as installed.
struct TnAnteriores {
  TnDialogos *Dialogos = nullptr;
  TnFocarCampo FocarCampo;
  TnFocarParametro FocarParametro;
  TnExecutarFormModal Modal;
  TnMostrarForm Mostrar;
  TnFraProgresso::TnAoCriar AoCriar;
  TnCursorEspera::TnMostrar CursorEspera;
};
std::unique_ptr<TnAnteriores> Anteriores;

// One Qt dialogs object for the whole program; its address is what nSetDialogos receives.
TnDialogosQt &DialogosQt() {
  static TnDialogosQt dialogos;
  return dialogos;
}

// The modal run: a dialog hosting the form's view, open while the form is
// shown. The frame's close box asks the model (the view's close handling);
// a button that closes the model closes the dialog.
void ExecutarModal(TnFrmVisual &form) {
  QDialog janela(TnDialogosQt::JanelaPai());
  janela.setObjectName(QStringLiteral("nJanelaModal"));
  janela.setWindowTitle(form.Caption());
  auto *layout = new QVBoxLayout(&janela);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget *visao = nCriarVisao(&form, &janela);
  layout->addWidget(visao);
  // The design size, or what the contents need, within the screen (less
  // the frame); the view scrolls inside when the screen is smaller.
  QSize tamanho(form.Width(), form.Height());
  // Each dimension takes the larger of the design size and what the contents need.
  if (auto *v = dynamic_cast<TnVisaoForm *>(visao)) tamanho = tamanho.expandedTo(v->TamanhoNecessario());
  // The margin stands for the frame: an available screen of 1366x728 bounds the dialog to
  // 1350x680.
  if (const QScreen *tela = janela.screen())
    tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(16, 48));
  janela.resize(tamanho);
  QPointer<TnFrmVisual> alvo(&form);
  // Every 50 ms the timer ends exec when the form is gone (the guarded pointer turns null) or no
  // longer shown, as when a button closed the model.
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, &janela, [&janela, alvo] {
    if (!alvo || !alvo->Exibindo()) janela.done(0);
  });
  vigia.start(50);
  // A loop because exec can return while the form still shows; a refused cancel reopens the
  // dialog.
  while (alvo && alvo->Exibindo()) {
    janela.exec();
    if (alvo && alvo->Exibindo()) {
      // Closed by the frame or Esc: a cancel the model may refuse.
      bool fechou = false;
      // The pending edit reaches the model before it decides whether it may close.
      if (auto *v = dynamic_cast<TnVisaoForm *>(visao)) v->ConfirmarEdicao();
      // An exception in Fechar is handled by the guard and leaves fechou false, so the form stays
      // open.
      nExecutarProtegido([&] { fechou = alvo->Fechar(mrCancel); });
      if (!fechou) continue;
    }
  }
}

void MostrarForm(TnFrmVisual &form, bool visivel) {
  // A form shown before keeps its view, which is shown again rather than built anew.
  TnVisaoForm *existente = TnVisaoForm::VisaoDe(&form);
  // The view's own frame: its MDI sub-window, or itself as a window; never
  // the main window that holds it.
  QWidget *moldura = existente && existente->parentWidget() ? existente->parentWidget() : existente;
  if (!visivel) {
    if (moldura) moldura->hide();
    return;
  }
  if (moldura) {
    moldura->show();
    moldura->raise();
    return;
  }
  QWidget *visao = nCriarVisao(&form, nullptr);
  if (form.MDIChild() && MostrarNaPrincipal()) {
    MostrarNaPrincipal()(visao, &form);
  } else {
    visao->setAttribute(Qt::WA_DeleteOnClose);
    visao->show();
  }
}

}  // namespace

void nSetMostrarNaJanelaPrincipal(TnMostrarNaJanelaPrincipal mostrar) { MostrarNaPrincipal() = std::move(mostrar); }

void nInstalarUi() {
  // Installing again while installed does nothing, so the saved hooks are never overwritten by the
  // Qt ones.
  if (Anteriores) return;
  Anteriores = std::make_unique<TnAnteriores>();
  Anteriores->Dialogos = nSetDialogos(&DialogosQt());
  Anteriores->FocarCampo = nSetFocarCampo([](TnField *campo) {
    // The first view that takes the focus ends the search; false when no view holds the field.
    for (TnVisaoForm *visao : TnVisaoForm::Visoes())
      if (visao->FocarCampo(campo)) return true;
    return false;
  });
  Anteriores->FocarParametro = nSetFocarParametro([](TnpqParamItem *parametro) {
    for (TnVisaoForm *visao : TnVisaoForm::Visoes())
      if (visao->FocarParametro(parametro)) return true;
    return false;
  });
  Anteriores->Modal = nSetExecutarFormModal(ExecutarModal);
  Anteriores->Mostrar = nSetMostrarForm(MostrarForm);
  Anteriores->AoCriar = TnFraProgresso::SetAoCriar(TnVisaoPowerParam::ApresentarProgresso);
  Anteriores->CursorEspera = TnCursorEspera::SetMostrar([](bool espera) {
    if (espera)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
}

void nDesinstalarUi() {
  if (!Anteriores) return;
  nSetDialogos(Anteriores->Dialogos);
  nSetFocarCampo(Anteriores->FocarCampo);
  nSetFocarParametro(Anteriores->FocarParametro);
  nSetExecutarFormModal(Anteriores->Modal);
  nSetMostrarForm(Anteriores->Mostrar);
  TnFraProgresso::SetAoCriar(Anteriores->AoCriar);
  TnCursorEspera::SetMostrar(Anteriores->CursorEspera);
  Anteriores.reset();
}

bool nInstalarIdioma() {
  const QLocale idioma(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(idioma);
  // Loaded at most once; the default locale is still set on every call, and a failed load leaves
  // it null so a later call tries again.
  static QTranslator *traducao = nullptr;
  if (traducao) return true;
  // Parented to the application object so it lives as long as the application; freed at once when
  // Qt's translation file cannot be loaded.
  auto *nova = new QTranslator(QCoreApplication::instance());
  if (!nova->load(idioma, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete nova;
    return false;
  }
  QCoreApplication::installTranslator(nova);
  traducao = nova;
  return true;
}
