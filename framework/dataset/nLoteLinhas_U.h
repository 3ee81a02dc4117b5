#pragma once

#include <QVariant>
#include <memory>
#include <vector>

#include "nframework_export.h"

// Rows read together, their values side by side: a block of memory holds
// many rows, so reading them takes few allocations, and a walk over the rows
// in the order they came goes from one row to the next in memory, wherever
// earlier reads left the free memory.
class NFRAMEWORK_EXPORT TnLoteLinhas {
 public:
  // A block's values start on a memory line of their own, so no value
  // spans two lines: a walk reading one value of every row brings one line
  // per row.
  struct TnLiberarBloco {
    qsizetype Valores = 0;
    void operator()(QVariant *valores) const;
  };
  using TnBloco = std::unique_ptr<QVariant[], TnLiberarBloco>;
  static TnBloco NovoBloco(qsizetype valores);

  // `previstas`: how many rows are coming, when the reader knows (-1
  // otherwise); the blocks then hold them with no room left over.
  explicit TnLoteLinhas(int largura = 0, qsizetype previstas = -1);
  TnLoteLinhas(TnLoteLinhas &&) noexcept = default;
  TnLoteLinhas &operator=(TnLoteLinhas &&) noexcept = default;

  int Largura() const { return FLargura; }
  int Quantidade() const { return static_cast<int>(FLinhas.size()); }
  // A new row after the last, `Largura` null values.
  QVariant *NovaLinha() {
    if (FLivres == 0) OutroBloco();
    --FLivres;
    QVariant *linha = FProxima;
    FProxima += FLargura;
    FLinhas.push_back(linha);
    return linha;
  }
  QVariant *Linha(int i) const { return FLinhas[static_cast<size_t>(i)]; }
  // Gives back the room the last block kept for rows that did not come,
  // when it is much: done once every row is in.
  void Ajustar();

  // For the rows that take them over: the blocks, which own the values.
  std::vector<TnBloco> TomarBlocos() { return std::move(FBlocos); }

 private:
  void OutroBloco();

  int FLargura = 0;
  qsizetype FPrevistas = -1;
  std::vector<TnBloco> FBlocos;
  qsizetype FLinhasUltimoBloco = 0;  // rows the last block holds room for
  std::vector<QVariant *> FLinhas;
  qsizetype FLivres = 0;  // rows left in the last block
  QVariant *FProxima = nullptr;
};
