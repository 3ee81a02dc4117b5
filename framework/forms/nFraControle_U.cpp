/*
 * Stores a dialog control's value as text and converts it on demand to a whole number, a date or a
 * choice index. The constructor splits a choice's lines into parallel caption and value lists, and
 * the choice methods match them by position.
 */
#include "nFraControle_U.h"

#include "nFormatos_U.h"

#include <algorithm>

TnFraControle::TnFraControle(QString label, TnTipoFraControle tipo, int tamanho, QString chaveDicionario, QString hint,
                             QStringList lista)
    : FLabel(std::move(label)),
      FTipo(tipo),
      FTamanho(tamanho),
      FChaveDicionario(std::move(chaveDicionario)),
      FHint(std::move(hint)) {
  for (const QString &entrada : lista) {
    // Splits at the first "=" only: "Sim=S=1" gives caption "Sim" and value "S=1".
    const qsizetype igual = entrada.indexOf(QLatin1Char('='));
    FItens << (igual < 0 ? entrada : entrada.left(igual));
    FValores << (igual < 0 ? entrada : entrada.mid(igual + 1));
  }
}

void TnFraControle::SetAsString(const QString &valor) {
  // Other types and empty text are stored as given.
  if (FTipo != TnTipoFraControle::Escolha || valor.isEmpty()) {
    FValor = valor;
    return;
  }
  // A text matching a value is kept before captions are searched; a caption is swapped for the
  // value at its position.
  if (FValores.contains(valor)) {
    FValor = valor;
    return;
  }
  const qsizetype indice = FItens.indexOf(valor);
  FValor = indice < 0 ? QString() : FValores.at(indice);
}

int TnFraControle::GetAsInteger() const {
  bool ok = false;
  const int valor = FValor.trimmed().toInt(&ok);
  return ok ? valor : 0;
}

QDate TnFraControle::GetAsDate() const {
  QString texto = FValor.trimmed();
  if (texto.size() == 8 && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); }))
    texto = texto.left(2) + u'/' + texto.mid(2, 2) + u'/' + texto.mid(4);
  QDate data;
  return !texto.isEmpty() && TryStrToDate(texto, data) ? data : QDate();
}

void TnFraControle::SetAsDate(const QDate &data) { FValor = DateToStr(data); }

int TnFraControle::IndiceEscolhido() const {
  if (FValor.isEmpty()) return -1;
  return static_cast<int>(FValores.indexOf(FValor));
}

void TnFraControle::SetIndiceEscolhido(int indice) {
  // Any index outside 0..size-1, -1 included, empties the value.
  FValor = indice >= 0 && indice < FValores.size() ? FValores.at(indice) : QString();
}
