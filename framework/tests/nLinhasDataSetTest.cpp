/*
 * Tests a row store that is filled from a batch of rows and then edited and undone. The store must
 * keep each value through edits, deletions, insertions and undo. It must pad or cut rows when its
 * width changes, and take the wider of its own width and the batch's on load. The helpers build
 * the expected value of each row and a batch of any size and width. They also read the live rows
 * back in their natural order and check that each row's values are aligned in memory.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "nLinhasDataSet_U.h"
#include "nLoteLinhas_U.h"

namespace {

QVector<QVariant> Esperada(int i) {
  // Every seventh row (0, 7, 14, …) gets a null third value, so nulls fall in every block; for
  // example, row 3 is {3, "linha 3", 1.5}.
  return {qlonglong(i), QStringLiteral("linha %1").arg(i), i % 7 == 0 ? QVariant() : QVariant(i * 0.5)};
}

// Rows read as the dataset reads them: more than one block, the last one
// left part empty.
TnLoteLinhas Lote(int quantas, int largura = 3) {
  TnLoteLinhas lote(largura);
  for (int i = 0; i < quantas; ++i) {
    const QVector<QVariant> valores = Esperada(i);
    // Only the first `largura` values go into the slot that NovaLinha returns, so a width-2 batch
    // drops the third value, which the widening test relies on.
    std::copy(valores.begin(), valores.begin() + std::min<qsizetype>(largura, valores.size()), lote.NovaLinha());
  }
  lote.Ajustar();
  return lote;
}

// The live rows in the natural order, as value lists.
std::vector<QVector<QVariant>> Linhas(const TnLinhasDataSet &linhas) {
  std::vector<QVector<QVariant>> saida;
  for (const int slot : linhas.Ordem()) saida.push_back(linhas.Valores(slot).ParaVetor());
  return saida;
}

// No value of the row spans two memory lines.
bool NaLinhaDeMemoria(const TnLinhasDataSet &linhas, int slot) {
  static_assert(64 % sizeof(QVariant) == 0);
  // The static_assert makes a 64-byte line hold whole QVariants, so a row that starts on a
  // multiple of sizeof(QVariant) cannot have a value that crosses a line.
  return reinterpret_cast<std::uintptr_t>(linhas.Valores(slot).constData()) % sizeof(QVariant) == 0;
}

}  // namespace

TEST(TnLinhasDataSet, RowsReadTogetherKeepTheirValuesThroughChangesAndComeBackOnUndo) {
  TnLinhasDataSet linhas;
  linhas.SetLargura(3);
  linhas.Carregar(Lote(600));
  ASSERT_EQ(linhas.Quantidade(), 600);
  const std::vector<QVector<QVariant>> lidas = Linhas(linhas);
  for (int i = 0; i < 600; ++i) {
    ASSERT_EQ(lidas[static_cast<size_t>(i)], Esperada(i)) << i;
    ASSERT_TRUE(NaLinhaDeMemoria(linhas, i)) << i;
  }

  linhas.Alterar(10, {qlonglong(-10), QStringLiteral("alterada")}, true);
  linhas.Excluir(20, true);
  // The list is unordered and repeats row 20, which is already deleted, so only 599, 0 and 300 are
  // new; with 20 that makes four deletions, hence 600 - 4 + 1 below.
  linhas.ExcluirVarias({599, 0, 300, 20}, true);
  const int nova = linhas.Incluir({qlonglong(1000), QStringLiteral("nova"), 1.5}, 5, true);
  EXPECT_TRUE(NaLinhaDeMemoria(linhas, nova));
  EXPECT_EQ(linhas.Valores(10).ParaVetor(), (QVector<QVariant>{qlonglong(-10), QStringLiteral("alterada"), {}}));
  EXPECT_EQ(linhas.Valores(nova).ParaVetor(), (QVector<QVariant>{qlonglong(1000), QStringLiteral("nova"), 1.5}));
  EXPECT_EQ(linhas.Quantidade(), 600 - 4 + 1);
  EXPECT_FALSE(linhas.Viva(300));
  // The rows next to those changed are untouched.
  EXPECT_EQ(linhas.Valores(11).ParaVetor(), Esperada(11));
  EXPECT_EQ(linhas.Valores(598).ParaVetor(), Esperada(598));

  // Undoing to 0 must bring back every row read at load, in the same order and with the same
  // values, and drop the inserted row.
  linhas.DesfazerAte(0);
  EXPECT_EQ(Linhas(linhas), lidas);
  EXPECT_FALSE(linhas.Viva(nova));
}

TEST(TnLinhasDataSet, WideningOrNarrowingKeepsEveryValueAndTheLogUndoesAtTheNewWidth) {
  TnLinhasDataSet linhas;
  linhas.SetLargura(3);
  linhas.Carregar(Lote(100));
  linhas.Alterar(4, {qlonglong(44), QStringLiteral("quatro")}, true);
  linhas.Incluir({qlonglong(7)}, -1, true);
  const quint64 versao = linhas.Versao();

  linhas.SetLargura(5);
  EXPECT_NE(linhas.Versao(), versao);
  ASSERT_EQ(linhas.Valores(99).size(), 5);
  // Widening from 3 to 5 pads each row with two nulls.
  EXPECT_EQ(linhas.Valores(99).ParaVetor(), (Esperada(99) + QVector<QVariant>{{}, {}}));
  EXPECT_EQ(linhas.Valores(100).value(0), QVariant(qlonglong(7)));
  EXPECT_TRUE(NaLinhaDeMemoria(linhas, 100));
  linhas.DesfazerAte(0);
  EXPECT_EQ(linhas.Quantidade(), 100);
  // The undo log replays at the new width: the edit to row 4 is reverted, and the row reads its
  // three loaded values plus the two nulls from widening.
  EXPECT_EQ(linhas.Valores(4).ParaVetor(), (Esperada(4) + QVector<QVariant>{{}, {}}));

  linhas.SetLargura(1);
  EXPECT_EQ(linhas.Valores(50).ParaVetor(), QVector<QVariant>{qlonglong(50)});
  // A view past the row's end reads null.
  EXPECT_FALSE(linhas.Valores(50).value(1).isValid());
}

TEST(TnLinhasDataSet, LoadingRowsOfAnotherWidthWidensToTheWiderOfTheTwo) {
  TnLinhasDataSet linhas;
  linhas.SetLargura(4);
  // Rows of width 2 go into a store of width 4: the store keeps 4, and the missing columns read
  // null.
  linhas.Carregar(Lote(30, 2));
  EXPECT_EQ(linhas.Largura(), 4);
  EXPECT_EQ(linhas.Valores(29).ParaVetor(), (QVector<QVariant>{qlonglong(29), QStringLiteral("linha 29"), {}, {}}));

  linhas.Carregar(Lote(3, 3));
  EXPECT_EQ(linhas.Largura(), 4);
  EXPECT_EQ(linhas.Quantidade(), 3);

  TnLinhasDataSet estreitas;
  estreitas.SetLargura(2);
  // Here the batch is the wider one, so the store widens from 2 to 3.
  estreitas.Carregar(Lote(3, 3));
  EXPECT_EQ(estreitas.Largura(), 3);
  EXPECT_EQ(estreitas.Valores(2).ParaVetor(), Esperada(2));

  // Clearing removes the rows but keeps the width.
  estreitas.Limpar();
  EXPECT_EQ(estreitas.Quantidade(), 0);
  EXPECT_EQ(estreitas.Largura(), 3);
}
