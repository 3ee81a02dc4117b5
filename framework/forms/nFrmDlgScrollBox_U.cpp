/*
 * Keeps the dialog's controls in creation order, owns each of them, and gives them stacked
 * vertical positions. It also remembers which control made OnCloseQuery refuse the last close.
 */
#include "nFrmDlgScrollBox_U.h"

#include "nException_U.h"

TnFrmDlgScrollBox::TnFrmDlgScrollBox(QString caption, int largura, int altura)
    : TnFrmDlg(std::move(caption), largura, altura) {}

TnFrmDlgScrollBox::~TnFrmDlgScrollBox() = default;

TnFraControle *TnFrmDlgScrollBox::CriarControlsFraFields(const QString &label, TnTipoFraControle tipo, int tamanho,
                                                         const QString &chaveDicionario, const QString &hint,
                                                         const QStringList &lista) {
  auto controle = std::make_unique<TnFraControle>(label, tipo, tamanho, chaveDicionario, hint, lista);
  // Each new control goes one slot below the last one: the second sits at 8+24+4=36.
  const int top = FControles.empty() ? Margem : FControles.back()->Top() + TnFraControle::Altura + Espaco;
  controle->SetTop(top);
  FControles.push_back(std::move(controle));
  return FControles.back().get();
}

void TnFrmDlgScrollBox::AlinharControls() {
  int top = Margem;
  for (const auto &controle : FControles) {
    controle->SetTop(top);
    top += TnFraControle::Altura + Espaco;
  }
}

TnFraControle *TnFrmDlgScrollBox::Controle(int indice) const {
  return indice >= 0 && indice < ControlCount() ? FControles[static_cast<size_t>(indice)].get() : nullptr;
}

TnFraControle *TnFrmDlgScrollBox::ControlePorLabel(const QString &label) const {
  for (const auto &controle : FControles)
    if (controle->Label().compare(label, Qt::CaseInsensitive) == 0) return controle.get();
  return nullptr;
}

void TnFrmDlgScrollBox::Recusar(TnFraControle *controle, const QString &mensagem) {
  // Set before raising, so the form can read the culprit after the exception.
  FControleRecusado = controle;
  throw Exception(mensagem);
}

bool TnFrmDlgScrollBox::Fechar(int modalResult) {
  // Cleared before the base runs OnCloseQuery, so only a refusal by this attempt is reported.
  FControleRecusado = nullptr;
  return TnFrmDlg::Fechar(modalResult);
}
