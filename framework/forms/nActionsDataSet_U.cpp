/*
 * Builds the standard navigation, edit and close actions of a register form over one dataset. Each
 * action's lambda holds raw pointers to `dados` and `form`, so both must outlive the actions.
 * Incluir and Excluir defer to the caller's callbacks when these are given.
 */
#include "nActionsDataSet_U.h"

#include "nClientDataSet_U.h"
#include "nDialogos_U.h"
#include "nFrmVisual_U.h"

namespace {

// True while the dataset holds a pending row, whether an existing one being altered or a new one
// being inserted.
bool EmEdicao(const TnClientDataSet &dados) {
  return dados.State() == TnDataSetState::Edit || dados.State() == TnDataSetState::Insert;
}

}  // namespace

// Actions that take no shortcut text (Alterar, Cancelar, Fechar) are created with none.
void nCriarActionsDataSet(TnFrmVisual &form, TnClientDataSet &dados, std::function<bool()> excluir,
                          std::function<void()> incluir) {
  TnClientDataSet *d = &dados;
  form.CriarAction(
      QStringLiteral("actDataSetFirst"), QStringLiteral("Primeiro"), [d](QObject *) { d->First(); },
      QStringLiteral("Ctrl+Home"));
  form.CriarAction(
      QStringLiteral("actDataSetPrior"), QStringLiteral("Anterior"), [d](QObject *) { d->Prior(); },
      QStringLiteral("Ctrl+PgUp"));
  form.CriarAction(
      QStringLiteral("actDataSetNext"), QStringLiteral("Próximo"), [d](QObject *) { d->Next(); },
      QStringLiteral("Ctrl+PgDn"));
  form.CriarAction(
      QStringLiteral("actDataSetLast"), QStringLiteral("Último"), [d](QObject *) { d->Last(); },
      QStringLiteral("Ctrl+End"));
  form.CriarAction(
      QStringLiteral("actDataSetInsert"), QStringLiteral("Incluir"),
      [d, incluir](QObject *) {
        if (incluir)
          incluir();
        else
          d->Append();
      },
      QStringLiteral("Ctrl+Ins"));
  form.CriarAction(QStringLiteral("actDataSetEdit"), QStringLiteral("Alterar"), [d](QObject *) { d->Edit(); });
  form.CriarAction(
      QStringLiteral("actDataSetDelete"), QStringLiteral("Excluir"),
      [d, excluir](QObject *) {
        // With a callback given, the callback alone decides and confirms; the dataset-state checks
        // below are skipped, and its answer is not used.
        if (excluir) {
          excluir();
          return;
        }
        // An inactive or empty dataset has no row to delete, so no question is asked.
        if (!d->Active() || d->IsEmpty()) return;
        // Deletes only when the dialog returns 0; any other answer leaves the row as it is.
        if (nMessageDlg(QStringLiteral("Confirma a exclusão do registro?"), TMsgDlgType::mtConfirmation,
                        nBotoesSimNao()) == 0)
          d->Delete();
      },
      QStringLiteral("Ctrl+Delete"));
  form.CriarAction(
      QStringLiteral("actDataSetPost"), QStringLiteral("Gravar"), [d](QObject *) { d->Post(); }, QStringLiteral("F2"));
  // Cancelar gives up the typed text instead of confirming it first, so a refused value cannot
  // block cancelling.
  form.CriarAction(QStringLiteral("actDataSetCancel"), QStringLiteral("Cancelar"), [d](QObject *) { d->Cancel(); })
      ->SetDescartaDigitacao(true);
  form.CriarAction(
      QStringLiteral("actDataSetRefresh"), QStringLiteral("Atualizar"),
      [d](QObject *) {
        if (d->Active()) d->Refresh();
      },
      QStringLiteral("F5"));
  TnFrmVisual *f = &form;
  form.CriarAction(QStringLiteral("actFechar"), QStringLiteral("Fechar"), [d, f](QObject *) {
    // A pending row is posted only when it was modified, otherwise cancelled; a Post that throws
    // leaves the form open, because Fechar is never reached.
    if (EmEdicao(*d)) {
      if (d->Modified())
        d->Post();
      else
        d->Cancel();
    }
    f->Fechar(mrCancel);
  });
}
