/*
 * Forwards each dialog call to the one process-wide TnDialogos implementation, held in a
 * file-level pointer and swapped with nSetDialogos. With none installed, each free function logs
 * the question with qWarning and returns the answer of a window closed without a choice: -1,
 * false, the default text or an empty one. nPerguntarGravarAntes builds the save-before question
 * on top of nMessageDlg.
 */
#include "nDialogos_U.h"

#include <QtGlobal>

namespace {

// Not owned: whoever installs an implementation keeps it alive while installed.
TnDialogos *GDialogos = nullptr;

}  // namespace

QStringList nBotoesSimNao() { return {QStringLiteral("Sim"), QStringLiteral("Não")}; }
QStringList nBotaoOK() { return {QStringLiteral("OK")}; }

TnDialogos::~TnDialogos() = default;

// The previous implementation is handed back so a caller, such as a test installing scripted
// answers, can put it back afterwards.
TnDialogos *nSetDialogos(TnDialogos *dialogos) {
  TnDialogos *anterior = GDialogos;
  GDialogos = dialogos;
  return anterior;
}

TnDialogos *nDialogos() { return GDialogos; }

int nMessageDlg(const QString &texto, TMsgDlgType tipo, const QStringList &botoes) {
  if (GDialogos) return GDialogos->MessageDlg(texto, tipo, botoes);
  qWarning("Mensagem sem janela para exibi-la: %s", qUtf8Printable(texto));
  return -1;
}

void nShowMessage(const QString &texto) {
  if (GDialogos) {
    GDialogos->ShowMessage(texto);
    return;
  }
  qWarning("Mensagem sem janela para exibi-la: %s", qUtf8Printable(texto));
}

bool nInputQueryListBox(const QString &caption, const QStringList &lista, QString &linha) {
  if (GDialogos) return GDialogos->InputQueryListBox(caption, lista, linha);
  qWarning("Escolha sem janela para exibi-la: %s", qUtf8Printable(caption));
  return false;
}

// The base only passes `inicio` as InputBox's initial text; an implementation that places the
// cursor after it overrides this.
QString TnDialogos::InputBoxContinuar(const QString &caption, const QString &prompt, const QString &inicio) {
  return InputBox(caption, prompt, inicio);
}

QString nInputBoxContinuar(const QString &caption, const QString &prompt, const QString &inicio) {
  if (GDialogos) return GDialogos->InputBoxContinuar(caption, prompt, inicio);
  qWarning("Pergunta sem janela para exibi-la: %s", qUtf8Printable(prompt));
  return {};
}

// Headless, the default text comes back unchanged, as an InputBox would give on cancel.
QString nInputBox(const QString &caption, const QString &prompt, const QString &padrao) {
  if (GDialogos) return GDialogos->InputBox(caption, prompt, padrao);
  qWarning("Pergunta sem janela para exibi-la: %s", qUtf8Printable(prompt));
  return padrao;
}

// An empty `titulo` reads as "registro". The button order fixes the answers: 0 Sim, 1 Não, 2
// Cancelar, and -1 when the question is closed unanswered.
int nPerguntarGravarAntes(const QString &titulo, const QString &acao) {
  return nMessageDlg(QStringLiteral("Há dados digitados e não gravados em \"%1\".\nDeseja gravar antes de %2?")
                         .arg(titulo.isEmpty() ? QStringLiteral("registro") : titulo, acao),
                     TMsgDlgType::mtConfirmation,
                     {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")});
}
