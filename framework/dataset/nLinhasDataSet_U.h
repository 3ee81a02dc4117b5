#pragma once

#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

#include "nLoteLinhas_U.h"
#include "nValoresLinha_U.h"
#include "nframework_export.h"

class TnClientDataSet;

// The rows of a client dataset, shared by the dataset and its clones (each a
// cursor with its own view over them), with the change log that undoes them.
//
// A row lives in a slot that never changes while the row exists, so slots
// serve as bookmarks; slots of deleted rows are not reused until the rows are
// reloaded. Rows read together keep their values side by side in the blocks
// they were read into; a row added later has a block of its own. Ordem is the natural order of the live rows (load and insertion
// order), which views without an index follow. Desempate orders rows whose
// index keys are equal: a row gets a new, higher one when it is inserted or
// its key changes, so a posted row goes after its equals.
// Versao changes with every change, so cursors know when their views are stale.
// No two sets of rows ever show the same version, so what is kept by a
// version of one set (a view, a looked-up name) is never taken as current by
// another, even by one made in the same memory.
class NFRAMEWORK_EXPORT TnLinhasDataSet {
 public:
  TnLinhasDataSet() = default;
  TnLinhasDataSet(const TnLinhasDataSet &) = delete;
  TnLinhasDataSet &operator=(const TnLinhasDataSet &) = delete;

  // Every row has this many values.
  int Largura() const { return FLargura; }
  // Widens (or narrows) every row, and the rows kept by the log; new values
  // are null.
  void SetLargura(int largura);

  // Replaces every row with the rows read; the log is cleared. Rows narrower
  // than Largura are widened; wider ones widen every row.
  void Carregar(TnLoteLinhas linhas);
  void Limpar() { Carregar(TnLoteLinhas(FLargura)); }

  // `posicaoNatural`: the index in Ordem the row takes; -1 appends.
  int Incluir(QVector<QVariant> valores, int posicaoNatural, bool registrar);
  void Alterar(int slot, QVector<QVariant> valores, bool registrar);
  void Excluir(int slot, bool registrar);
  // Excluir of every live row of `alvos`, in one pass over the order: the
  // log undoes them as if they had gone one by one, first to last in the
  // natural order.
  void ExcluirVarias(const std::vector<int> &alvos, bool registrar);
  void RenovarDesempate(int slot) { FLinhas[static_cast<size_t>(slot)].Desempate = ++FUltimoDesempate; }

  // The row's values in place: good until the rows change.
  TnValoresLinha Valores(int slot) const { return TnValoresLinha(FDados[static_cast<size_t>(slot)], FLargura); }
  // Asks the processor for the memory of a row's value ahead of its use.
  // A walk over many rows (a sorted or filtered view skips from one place
  // of memory to another) that asks for a row some steps ahead has their
  // fetches overlap instead of waiting for each in turn. Changes nothing.
  void Adiantar(int slot, int campo) const {
    if (static_cast<quint64>(campo) >= static_cast<quint64>(FLargura)) return;
    // Rows are kept so that no value spans two memory lines.
    Pedir(reinterpret_cast<const char *>(FDados[static_cast<size_t>(slot)] + campo));
  }
  // Adiantar of every value of a row: a cursor reading the rows of a view
  // in turn asks for the row some steps ahead.
  void AdiantarLinha(int slot) const {
    if (FLargura == 0) return;
    const char *inicio = reinterpret_cast<const char *>(FDados[static_cast<size_t>(slot)]);
    const qsizetype bytes = FLargura * static_cast<qsizetype>(sizeof(QVariant));
    for (qsizetype deslocamento = 0; deslocamento < bytes; deslocamento += kLinhaMemoria) Pedir(inicio + deslocamento);
    Pedir(inicio + bytes - 1);
  }
  // Asks for the row's place among the rows (where its values are): a walk
  // asks for it some steps before it asks for the values (AdiantarLinha),
  // which must read it to find them.
  void AdiantarLugar(int slot) const { Pedir(reinterpret_cast<const char *>(&FDados[static_cast<size_t>(slot)])); }
  bool Viva(int slot) const {
    return slot >= 0 && slot < static_cast<int>(FLinhas.size()) && FLinhas[static_cast<size_t>(slot)].Viva;
  }
  quint64 Desempate(int slot) const { return FLinhas[static_cast<size_t>(slot)].Desempate; }
  static constexpr qsizetype kLinhaMemoria = 64;  // bytes the processor brings at once
  // Asks the processor for the memory at `endereco`, to be used a little
  // later. Changes nothing.
  static void Pedir(const char *endereco) {
#if defined(__x86_64__) || defined(__i386__)
    // An instruction of its own: the compiler's builtin was dropped from
    // the loops that need it.
    asm volatile("prefetcht0 %0" : : "m"(*endereco));
#else
    __builtin_prefetch(endereco);
#endif
  }

  const std::vector<int> &Ordem() const { return FOrdem; }
  int PosicaoNatural(int slot) const;  // -1 when not live
  int Quantidade() const { return static_cast<int>(FOrdem.size()); }
  quint64 Versao() const { return FVersao; }
  const quint64 *EnderecoVersao() const { return &FVersao; }

  // The change log: with it on, every change can be undone back to any
  // earlier size of the log.
  bool LogAtivo() const { return FLogAtivo; }
  void SetLogAtivo(bool ativo) { FLogAtivo = ativo; }
  int TamanhoLog() const { return static_cast<int>(FLog.size()); }
  void DesfazerAte(int tamanho);
  // Gives the log's memory back: a large save's removals are not held for
  // the next changes.
  void LimparLog() { std::vector<TnAlteracao>().swap(FLog); }

  // Every dataset reading these rows (the original and its clones).
  std::vector<TnClientDataSet *> Cursores;

 private:
  struct TnLinha {
    TnLoteLinhas::TnBloco Propria;  // the values of a row not read with others
    quint64 Desempate = 0;
    bool Viva = true;
  };
  enum class TnTipoAlteracao { Inclusao, Alteracao, Exclusao };
  struct TnAlteracao {
    TnTipoAlteracao Tipo;
    int Slot;
    int PosicaoNatural;
    QVector<QVariant> Valores;
    quint64 Desempate;
  };

  // Each set of rows counts its versions from a start of its own, 2^32 apart.
  static quint64 PrimeiraVersao();
  // The row's values, for the log's entry; the row keeps null values.
  QVector<QVariant> Retirar(int slot);
  // Drops the row's values in place (a removal not logged).
  void Esvaziar(int slot);
  // The values become the row's, in its place.
  void Repor(int slot, QVector<QVariant> valores);

  std::vector<TnLoteLinhas::TnBloco> FBlocos;  // the values of the rows read together
  std::vector<TnLinha> FLinhas;
  // Where each slot's Largura values are: apart from the rest of the row,
  // as a walk over the rows reads nothing else.
  std::vector<QVariant *> FDados;
  std::vector<int> FOrdem;
  std::vector<TnAlteracao> FLog;
  int FLargura = 0;
  quint64 FUltimoDesempate = 0;
  quint64 FVersao = PrimeiraVersao();
  bool FLogAtivo = true;
};
