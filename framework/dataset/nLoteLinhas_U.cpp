#include "nLoteLinhas_U.h"

#include <algorithm>
#include <new>

namespace {

constexpr qsizetype kPrimeiroBloco = 4;        // rows, when how many come is not known
constexpr qsizetype kBytesBloco = 512 * 1024;  // the most a block grows to, unless told the rows
constexpr std::align_val_t kAlinhamento{64};   // a memory line

}  // namespace

TnLoteLinhas::TnLoteLinhas(int largura, qsizetype previstas) : FLargura(std::max(largura, 0)), FPrevistas(previstas) {
  if (previstas > 0) FLinhas.reserve(static_cast<size_t>(previstas));
}

TnLoteLinhas::TnBloco TnLoteLinhas::NovoBloco(qsizetype valores) {
  void *memoria = ::operator new(static_cast<size_t>(std::max<qsizetype>(valores, 1)) * sizeof(QVariant), kAlinhamento);
  auto *primeiro = static_cast<QVariant *>(memoria);
  for (qsizetype i = 0; i < valores; ++i) new (primeiro + i) QVariant();
  return TnBloco(primeiro, TnLiberarBloco{valores});
}

void TnLoteLinhas::TnLiberarBloco::operator()(QVariant *valores) const {
  for (qsizetype i = 0; i < Valores; ++i) valores[i].~QVariant();
  ::operator delete(static_cast<void *>(valores), kAlinhamento);
}

void TnLoteLinhas::OutroBloco() {
  // Blocks stay small enough for the memory a block frees to serve the
  // next reads' blocks.
  const qsizetype teto = std::max<qsizetype>(
      kPrimeiroBloco, kBytesBloco / std::max<qsizetype>(1, FLargura * static_cast<qsizetype>(sizeof(QVariant))));
  const qsizetype faltam = FPrevistas - static_cast<qsizetype>(FLinhas.size());
  qsizetype linhas;
  if (faltam > 0) {
    // As many as are still coming, in blocks as large as they go.
    linhas = std::min(faltam, teto);
  } else {
    // Twice the last, up to the largest.
    linhas = FBlocos.empty() ? kPrimeiroBloco : std::min(FLinhasUltimoBloco * 2, teto);
    linhas = std::max(linhas, kPrimeiroBloco);
  }
  FBlocos.push_back(NovoBloco(linhas * FLargura));
  FLinhasUltimoBloco = linhas;
  FLivres = linhas;
  FProxima = FBlocos.back().get();
}

void TnLoteLinhas::Ajustar() {
  if (FBlocos.empty() || FLargura == 0) return;
  const qsizetype usadas = FLinhasUltimoBloco - FLivres;
  // A quarter left over, or less, stays: copying costs more than it gives.
  if (FLivres * 4 <= FLinhasUltimoBloco) return;
  TnBloco bloco = NovoBloco(usadas * FLargura);
  const size_t primeira = FLinhas.size() - static_cast<size_t>(usadas);
  for (qsizetype i = 0; i < usadas; ++i) {
    QVariant *origem = FLinhas[primeira + static_cast<size_t>(i)];
    QVariant *destino = bloco.get() + i * FLargura;
    std::move(origem, origem + FLargura, destino);
    FLinhas[primeira + static_cast<size_t>(i)] = destino;
  }
  FBlocos.back() = std::move(bloco);
  FLinhasUltimoBloco = usadas;
  FLivres = 0;
  FProxima = nullptr;
}
