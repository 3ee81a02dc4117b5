#pragma once

#include <QVariant>
#include <QVector>

// The values of a stored row, read in place: where they start and how many.
// The values stay where the rows keep them; a view is good while the rows
// do not change (their version says when they did).
class TnValoresLinha {
 public:
  TnValoresLinha() = default;
  TnValoresLinha(const QVariant *dados, qsizetype tamanho) : FDados(dados), FTamanho(tamanho) {}
  // A row held apart (the one being edited, a value list of the caller's).
  TnValoresLinha(const QVector<QVariant> &valores) : FDados(valores.constData()), FTamanho(valores.size()) {}

  qsizetype size() const { return FTamanho; }
  bool isEmpty() const { return FTamanho == 0; }
  const QVariant *constData() const { return FDados; }
  const QVariant *begin() const { return FDados; }
  const QVariant *end() const { return FDados + FTamanho; }
  const QVariant &at(qsizetype i) const { return FDados[i]; }
  const QVariant &operator[](qsizetype i) const { return FDados[i]; }
  // The value of field `i`; null when the row has no such field.
  QVariant value(qsizetype i) const { return i >= 0 && i < FTamanho ? FDados[i] : QVariant(); }
  QVector<QVariant> ParaVetor() const { return QVector<QVariant>(begin(), end()); }

 private:
  const QVariant *FDados = nullptr;
  qsizetype FTamanho = 0;
};
