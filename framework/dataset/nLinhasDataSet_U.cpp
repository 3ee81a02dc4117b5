/*
 * Keeps a table's rows in fixed slots whose values FDados points to, either inside shared blocks
 * taken over from a TnLoteLinhas or in a block one row owns, and keeps FOrdem as the natural order
 * of the live slots. Incluir, Alterar, Excluir and ExcluirVarias can each push an entry with the
 * old values, position and Desempate onto FLog. DesfazerAte pops those entries newest first to
 * restore the rows. Each change also raises FVersao, whose start comes from PrimeiraVersao.
 */
#include "nLinhasDataSet_U.h"

#include <algorithm>
#include <atomic>

quint64 TnLinhasDataSet::PrimeiraVersao() {
  static std::atomic<quint64> conjuntos{0};
  // The first set starts at 4294967296 and the second at 8589934592, so one set stays clear of the
  // next for 2^32 changes.
  return (conjuntos.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
}

void TnLinhasDataSet::SetLargura(int largura) {
  largura = std::max(largura, 0);
  if (largura == FLargura) return;
  // Every row moves to one new block, side by side in slot order.
  const size_t quantas = FLinhas.size();
  // Dead slots are repacked as well, since FDados has one entry per slot. For example, 3 slots
  // widened from 2 to 4 take a block of 12 values: slot 1 moves to offset 4, keeping its 2 values,
  // and offsets 6 and 7 stay null.
  TnLoteLinhas::TnBloco bloco = TnLoteLinhas::NovoBloco(static_cast<qsizetype>(quantas) * largura);
  const int mantidas = std::min(largura, FLargura);
  for (size_t i = 0; i < quantas; ++i) {
    QVariant *destino = bloco.get() + i * static_cast<size_t>(largura);
    std::move(FDados[i], FDados[i] + mantidas, destino);
    FDados[i] = destino;
    // An owned block is freed here, but its values were already moved out.
    FLinhas[i].Propria.reset();
  }
  // The old shared blocks are dropped only after every row points into the new block.
  FBlocos.clear();
  FBlocos.push_back(std::move(bloco));
  FLargura = largura;
  for (TnAlteracao &alteracao : FLog) alteracao.Valores.resize(largura);
  ++FVersao;
}

void TnLinhasDataSet::Carregar(TnLoteLinhas linhas) {
  FLinhas.clear();
  FLog.clear();
  const int quantas = linhas.Quantidade();
  FLinhas.reserve(static_cast<size_t>(quantas));
  FDados.resize(static_cast<size_t>(quantas));
  FOrdem.resize(static_cast<size_t>(quantas));
  for (int i = 0; i < quantas; ++i) {
    // Desempate runs from 1 in load order, and FUltimoDesempate ends at the count. After loading 3
    // rows, the next insert gets 4.
    FLinhas.push_back(TnLinha{nullptr, static_cast<quint64>(i) + 1, true});
    FDados[static_cast<size_t>(i)] = linhas.Linha(i);
    FOrdem[static_cast<size_t>(i)] = i;
  }
  FBlocos = linhas.TomarBlocos();
  FUltimoDesempate = static_cast<quint64>(quantas);
  const int largura = FLargura;
  // SetLargura compares against the batch's own width. A batch of width 3 under an old width of 5
  // is repacked to 5. A wider or equal batch makes SetLargura return at once, and the rows keep
  // the batch's width.
  FLargura = linhas.Largura();
  SetLargura(std::max(largura, FLargura));
  ++FVersao;
}

int TnLinhasDataSet::PosicaoNatural(int slot) const {
  if (!Viva(slot)) return -1;
  // This is a linear search, so each call may cost one step per live row.
  const auto it = std::find(FOrdem.begin(), FOrdem.end(), slot);
  return it == FOrdem.end() ? -1 : static_cast<int>(it - FOrdem.begin());
}

namespace {

// A row's texts held by the row alone are cut to their length: a text built
// by appending or replacing keeps room to grow, which a stored value never
// uses and every row would carry. A text shared with other values stays
// shared.
void AjustarTextos(QVariant *valores, int quantos) {
  for (QVariant *valor = valores; valor != valores + quantos; ++valor) {
    if (valor->typeId() != QMetaType::QString) continue;
    const auto &texto = *static_cast<const QString *>(valor->constData());
    if (texto.capacity() > texto.size() && texto.isDetached()) static_cast<QString *>(valor->data())->squeeze();
  }
}

}  // namespace

QVector<QVariant> TnLinhasDataSet::Retirar(int slot) {
  QVariant *dados = FDados[static_cast<size_t>(slot)];
  QVector<QVariant> valores(FLargura);
  std::move(dados, dados + FLargura, valores.begin());
  return valores;
}

void TnLinhasDataSet::Esvaziar(int slot) {
  QVariant *dados = FDados[static_cast<size_t>(slot)];
  std::fill(dados, dados + FLargura, QVariant());
}

void TnLinhasDataSet::Repor(int slot, QVector<QVariant> valores) {
  QVariant *dados = FDados[static_cast<size_t>(slot)];
  // A shorter vector is padded with nulls and a longer one is cut, so the row always gets exactly
  // FLargura values.
  valores.resize(FLargura);
  std::move(valores.begin(), valores.end(), dados);
  AjustarTextos(dados, FLargura);
}

int TnLinhasDataSet::Incluir(QVector<QVariant> valores, int posicaoNatural, bool registrar) {
  // Slots only grow: a new row takes the index past every slot, live or dead.
  const int slot = static_cast<int>(FLinhas.size());
  TnLoteLinhas::TnBloco propria = TnLoteLinhas::NovoBloco(FLargura);
  FDados.push_back(propria.get());
  FLinhas.push_back(TnLinha{std::move(propria), ++FUltimoDesempate, true});
  Repor(slot, std::move(valores));
  // Any out-of-range position, -1 included, appends the row.
  if (posicaoNatural < 0 || posicaoNatural > static_cast<int>(FOrdem.size()))
    posicaoNatural = static_cast<int>(FOrdem.size());
  FOrdem.insert(FOrdem.begin() + posicaoNatural, slot);
  if (registrar && FLogAtivo) FLog.push_back(TnAlteracao{TnTipoAlteracao::Inclusao, slot, posicaoNatural, {}, 0});
  ++FVersao;
  return slot;
}

void TnLinhasDataSet::Alterar(int slot, QVector<QVariant> valores, bool registrar) {
  TnLinha &linha = FLinhas[static_cast<size_t>(slot)];
  // Retirar runs before Repor so the log keeps the old values. Keeping Desempate lets undo restore
  // it even after a later RenovarDesempate.
  if (registrar && FLogAtivo)
    FLog.push_back(TnAlteracao{TnTipoAlteracao::Alteracao, slot, -1, Retirar(slot), linha.Desempate});
  Repor(slot, std::move(valores));
  ++FVersao;
}

void TnLinhasDataSet::Excluir(int slot, bool registrar) {
  // The position is read before the erase because the log needs it. Dead or out-of-range slots
  // change nothing.
  const int posicao = PosicaoNatural(slot);
  if (posicao < 0) return;
  FOrdem.erase(FOrdem.begin() + posicao);
  TnLinha &linha = FLinhas[static_cast<size_t>(slot)];
  linha.Viva = false;
  if (registrar && FLogAtivo)
    FLog.push_back(TnAlteracao{TnTipoAlteracao::Exclusao, slot, posicao, Retirar(slot), linha.Desempate});
  else
    Esvaziar(slot);
  ++FVersao;
}

void TnLinhasDataSet::ExcluirVarias(const std::vector<int> &alvos, bool registrar) {
  std::vector<char> sai(FLinhas.size(), 0);
  bool alguma = false;
  for (const int slot : alvos) {
    // A repeated slot only sets its mark again.
    if (!Viva(slot)) continue;
    sai[static_cast<size_t>(slot)] = 1;
    alguma = true;
  }
  if (!alguma) return;
  std::vector<int> ordem;
  ordem.reserve(FOrdem.size());
  // The log grows by the rows removed, in one step: growing by doubling
  // would hold up to twice their entries while the rows are still in it.
  if (registrar && FLogAtivo) {
    size_t saem = 0;
    for (const int slot : FOrdem) saem += sai[static_cast<size_t>(slot)];
    FLog.reserve(FLog.size() + saem);
  }
  // Removing 7 and 9 from order [5,7,9,2] logs both at position 1. Undoing 9 and then 7 rebuilds
  // [5,7,9,2].
  int removidas = 0;
  for (size_t i = 0; i < FOrdem.size(); ++i) {
    const int slot = FOrdem[i];
    if (!sai[static_cast<size_t>(slot)]) {
      ordem.push_back(slot);
      continue;
    }
    TnLinha &linha = FLinhas[static_cast<size_t>(slot)];
    linha.Viva = false;
    // Where the row was once the rows before it had gone.
    if (registrar && FLogAtivo)
      FLog.push_back(TnAlteracao{TnTipoAlteracao::Exclusao, slot, static_cast<int>(i) - removidas, Retirar(slot),
                                 linha.Desempate});
    else
      Esvaziar(slot);
    ++removidas;
  }
  FOrdem = std::move(ordem);
  ++FVersao;
}

void TnLinhasDataSet::DesfazerAte(int tamanho) {
  tamanho = std::max(tamanho, 0);
  while (static_cast<int>(FLog.size()) > tamanho) {
    // Undoing newest first means each recorded position matches the order as it stood right after
    // that change.
    TnAlteracao alteracao = std::move(FLog.back());
    FLog.pop_back();
    TnLinha &linha = FLinhas[static_cast<size_t>(alteracao.Slot)];
    switch (alteracao.Tipo) {
      case TnTipoAlteracao::Inclusao: {
        const auto it = std::find(FOrdem.begin(), FOrdem.end(), alteracao.Slot);
        if (it != FOrdem.end()) FOrdem.erase(it);
        linha.Viva = false;
        // The slot stays dead and is never handed out again.
        Esvaziar(alteracao.Slot);
        break;
      }
      case TnTipoAlteracao::Alteracao:
        Repor(alteracao.Slot, std::move(alteracao.Valores));
        linha.Desempate = alteracao.Desempate;
        break;
      case TnTipoAlteracao::Exclusao: {
        Repor(alteracao.Slot, std::move(alteracao.Valores));
        linha.Desempate = alteracao.Desempate;
        linha.Viva = true;
        const int posicao = std::clamp(alteracao.PosicaoNatural, 0, static_cast<int>(FOrdem.size()));
        FOrdem.insert(FOrdem.begin() + posicao, alteracao.Slot);
        break;
      }
    }
  }
  // The version changes even when the log was already at or below the given size.
  ++FVersao;
}
