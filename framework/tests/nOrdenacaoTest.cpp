/*
 * Checks that a client dataset sorted on one key shows its rows in the same order as a reference
 * stable sort. The key is set either by field name or by a named index that lists the field as
 * descending. Rows come from fixed seeds and carry a unique CODIGO, so each order is compared as a
 * list of codes. The cases cover random texts, large integers, dates and decimals, long shared
 * prefixes, and a row whose key is edited to equal another group's key.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <memory>

#include "nClientDataSet_U.h"
#include "nOrdenacao_U.h"

namespace {

// Rows numbered 1..n in CODIGO, in a random order, with texts that share
// long starts, differ in length, repeat, hold characters from the
// surrogates up, and nulls in every column.
struct TnLinhaTeste {
  // The codes are 1..n and unique, so comparing code lists compares orders.
  int Codigo;
  QVariant Nome;
  QVariant Grupo;
  QVariant Data;
};

// `altos`: characters from the surrogates up too.
QString TextoAleatorio(QRandomGenerator &sorte, bool altos) {
  static const QStringList inicios = {QString(), QStringLiteral("descrição "), QStringLiteral("descr"),
                                      QStringLiteral("Descrição "), QStringLiteral("ab")};
  // The starts share prefixes ("descr", "descrição "), differ only in case, or are empty, so many
  // texts tie over their first units.
  QString texto = inicios.at(static_cast<qsizetype>(sorte.bounded(inicios.size())));
  const int tamanho = sorte.bounded(7);
  for (int i = 0; i < tamanho; ++i) {
    // Without `altos`, one unit in three is whitespace and the rest are letters a–d; with `altos`,
    // cases 3 to 5 fall to the letters, and 0 to 2 are whitespace, a pair or a high unit.
    switch (altos ? sorte.bounded(6) : (sorte.bounded(3) == 0 ? 0 : 3)) {
      case 0:
        texto += QChar(QStringLiteral("\t\n ").at(sorte.bounded(3)));  // the lowest units a text may hold
        break;
      case 1:
        texto += QString::fromUcs4(U"\U0001F600");  // a surrogate pair
        break;
      case 2:
        texto += QChar(0xFF21 + sorte.bounded(3));  // above the surrogates
        break;
      default:
        texto += QChar(u'a' + sorte.bounded(4));
    }
  }
  return texto;
}

std::vector<TnLinhaTeste> LinhasAleatorias(quint32 semente, int n, bool altos = true) {
  QRandomGenerator sorte(semente);
  std::vector<TnLinhaTeste> linhas;
  for (int i = 1; i <= n; ++i) {
    TnLinhaTeste linha{i, {}, {}, {}};
    if (sorte.bounded(8) != 0) linha.Nome = TextoAleatorio(sorte, altos);
    // GRUPO takes one of eleven multiples of 10^12 between -5·10^12 and 5·10^12, so the values go
    // past 32 bits and many keys repeat.
    if (sorte.bounded(8) != 0) linha.Grupo = qlonglong(sorte.bounded(-5, 6)) * 1000000000000LL;
    // DATA takes one of seven days around a fixed day, so equal dates are common too.
    if (sorte.bounded(8) != 0) linha.Data = QDate(2026, 1, 1).addDays(sorte.bounded(-3, 4));
    linhas.push_back(linha);
  }
  // The shuffle uses the same seed, so arrival order can be reproduced and no longer follows
  // CODIGO.
  std::shuffle(linhas.begin(), linhas.end(), std::mt19937(semente));
  return linhas;
}

std::unique_ptr<TnClientDataSet> Dados(const std::vector<TnLinhaTeste> &linhas) {
  auto dados = std::make_unique<TnClientDataSet>();
  dados->AddFieldDef(QStringLiteral("CODIGO"), TnFieldType::Integer);
  dados->AddFieldDef(QStringLiteral("NOME"), TnFieldType::String, 60);
  dados->AddFieldDef(QStringLiteral("GRUPO"), TnFieldType::LargeInt);
  dados->AddFieldDef(QStringLiteral("DATA"), TnFieldType::Date);
  dados->CreateDataSet();
  for (const TnLinhaTeste &linha : linhas) {
    dados->Append();
    dados->FieldByName(QStringLiteral("CODIGO"))->SetValue(linha.Codigo);
    dados->FieldByName(QStringLiteral("NOME"))->SetValue(linha.Nome);
    dados->FieldByName(QStringLiteral("GRUPO"))->SetValue(linha.Grupo);
    dados->FieldByName(QStringLiteral("DATA"))->SetValue(linha.Data);
    dados->Post();
  }
  dados->MergeChangeLog();
  return dados;
}

QList<int> Codigos(TnClientDataSet &dados) {
  QList<int> codigos;
  // Column 0 is CODIGO, read at each position of the current view order.
  for (int p = 0; p < dados.RecordCount(); ++p) codigos.append(dados.Linha(p).at(0).toInt());
  return codigos;
}

// The order the view must show: nulls first, then by value (texts by
// QString::compare), equal values in the order the rows came; a descending
// key reverses the values, not the order of equals.
QList<int> Esperado(std::vector<TnLinhaTeste> linhas, QVariant TnLinhaTeste::*campo, bool descendente) {
  std::stable_sort(linhas.begin(), linhas.end(), [&](const TnLinhaTeste &a, const TnLinhaTeste &b) {
    const QVariant &va = a.*campo;
    const QVariant &vb = b.*campo;
    int r;
    // Nulls are equal to each other and below any value.
    if (va.isNull() || vb.isNull())
      r = va.isNull() == vb.isNull() ? 0 : (va.isNull() ? -1 : 1);
    else if (va.typeId() == QMetaType::QString)
      r = va.toString().compare(vb.toString());
    else if (va.typeId() == QMetaType::QDate)
      r = va.toDate() < vb.toDate() ? -1 : (vb.toDate() < va.toDate() ? 1 : 0);
    else
      r = va.toLongLong() < vb.toLongLong() ? -1 : (vb.toLongLong() < va.toLongLong() ? 1 : 0);
    // Descending flips only the strict test, and stable_sort keeps equals in arrival order either
    // way; since a null sorts below every value, a descending key puts nulls last.
    return descendente ? r > 0 : r < 0;
  });
  QList<int> codigos;
  for (const TnLinhaTeste &linha : linhas) codigos.append(linha.Codigo);
  return codigos;
}

}  // namespace

TEST(TnOrdenacaoUmaChave, TextsNumbersAndDatesSortAsTheValuesDoWithNullsFirstAndEqualsInArrivalOrder) {
  for (quint32 semente = 1; semente <= 40; ++semente) {
    // Even seeds also use the high characters.
    const std::vector<TnLinhaTeste> linhas = LinhasAleatorias(semente, 300, semente % 2 == 0);
    auto dados = Dados(linhas);
    dados->SetIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(Codigos(*dados), Esperado(linhas, &TnLinhaTeste::Nome, false)) << "semente " << semente;
    dados->SetIndexFieldNames(QStringLiteral("GRUPO"));
    EXPECT_EQ(Codigos(*dados), Esperado(linhas, &TnLinhaTeste::Grupo, false)) << "semente " << semente;
    dados->SetIndexFieldNames(QStringLiteral("DATA"));
    EXPECT_EQ(Codigos(*dados), Esperado(linhas, &TnLinhaTeste::Data, false)) << "semente " << semente;
  }
}

TEST(TnOrdenacaoUmaChave, ADescendingKeyReversesTheValuesButNotTheOrderOfEquals) {
  for (const bool altos : {false, true}) {
    const std::vector<TnLinhaTeste> linhas = LinhasAleatorias(77, 400, altos);
    auto dados = Dados(linhas);
    // The fourth argument names NOME again, which makes the index descending on it, as the
    // expected order shows.
    dados->IndexDefs().Add(QStringLiteral("IX_NOME"), QStringLiteral("NOME"), {}, QStringLiteral("NOME"));
    dados->IndexDefs().Add(QStringLiteral("IX_GRUPO"), QStringLiteral("GRUPO"), {}, QStringLiteral("GRUPO"));
    dados->SetIndexName(QStringLiteral("IX_NOME"));
    EXPECT_EQ(Codigos(*dados), Esperado(linhas, &TnLinhaTeste::Nome, true));
    dados->SetIndexName(QStringLiteral("IX_GRUPO"));
    EXPECT_EQ(Codigos(*dados), Esperado(linhas, &TnLinhaTeste::Grupo, true));
  }
}

TEST(TnOrdenacaoUmaChave, TextsThatAllShareTheirStartOrEndWithinItSortWhole) {
  // Every text starts with the same long run, some end inside it, some
  // differ only after the units the sort looks at first.
  const QStringList textos = {QStringLiteral("mesmo início 0001b"), QStringLiteral("mesmo início"),
                              QStringLiteral("mesmo início 0001a"), QStringLiteral("mesmo in"),
                              QStringLiteral("mesmo início 0001"),  QStringLiteral("mesmo início 0001a"),
                              QStringLiteral("mesmo início")};
  std::vector<TnLinhaTeste> linhas;
  for (int i = 0; i < textos.size(); ++i) linhas.push_back({i + 1, textos.at(i), {}, {}});
  auto dados = Dados(linhas);
  dados->SetIndexFieldNames(QStringLiteral("NOME"));
  // Traced by QString::compare: "mesmo in" (4) < "mesmo início" (2, 7 in arrival order) < "… 0001"
  // (5) < "… 0001a" (3, 6) < "… 0001b" (1).
  EXPECT_EQ(Codigos(*dados), (QList<int>{4, 2, 7, 5, 3, 6, 1}));
}

TEST(TnOrdenacaoUmaChave, ARowWhoseKeyChangesGoesAfterItsNewEqualsInEveryKeyKind) {
  std::vector<TnLinhaTeste> linhas;
  for (int i = 1; i <= 6; ++i)
    linhas.push_back({i, i % 2 ? QStringLiteral("b") : QStringLiteral("a"), qlonglong(i % 2), {}});
  auto dados = Dados(linhas);
  for (const QString &campo : {QStringLiteral("NOME"), QStringLiteral("GRUPO")}) {
    dados->SetIndexFieldNames(campo);
    const QList<int> antes = Codigos(*dados);
    // The first row of the second group gets the first group's key.
    const int codigo = antes.at(3);
    ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGO"), codigo));
    // Linha(0) is the first row in the view, so its key is the first group's.
    const QVariant chave = dados->Linha(0).at(dados->FieldByName(campo)->Index());
    dados->Edit();
    dados->FieldByName(campo)->SetValue(chave);
    dados->Post();
    // With the first group's key, the row sorts after that group's three rows, so it lands at
    // position 3 again.
    EXPECT_EQ(Codigos(*dados).at(3), codigo) << campo.toStdString();
    // And back: it goes after the second group's rows.
    dados->Edit();
    // Linha(5) is the last row in the view, one of the second group; taking its key sends the
    // edited row after it, to position 5.
    dados->FieldByName(campo)->SetValue(dados->Linha(5).at(dados->FieldByName(campo)->Index()));
    dados->Post();
    EXPECT_EQ(Codigos(*dados).at(5), codigo) << campo.toStdString();
  }
}

TEST(TnOrdenacaoUmaChave, DecimalsSortByValueWhateverTheirScaleAndLength) {
  const QList<QStringList> conjuntos = {{QStringLiteral("1.5"), QStringLiteral("-2"), QStringLiteral("10"),
                                         QStringLiteral("-0.01"), QString(), QStringLiteral("0"),
                                         QStringLiteral("1.50"), QStringLiteral("0.999"), QStringLiteral("-10.5"),
                                         QStringLiteral("9.1234")}};
  for (const QStringList &valores : conjuntos) {
    auto dados = std::make_unique<TnClientDataSet>();
    dados->AddFieldDef(QStringLiteral("CODIGO"), TnFieldType::Integer);
    dados->AddFieldDef(QStringLiteral("VALOR"), TnFieldType::FMTBcd, 0, false, 18, 4);
    dados->CreateDataSet();
    for (int i = 0; i < valores.size(); ++i) {
      dados->Append();
      dados->FieldByName(QStringLiteral("CODIGO"))->SetValue(i);
      if (!valores.at(i).isNull()) dados->FieldByName(QStringLiteral("VALOR"))->SetAsString(valores.at(i));
      dados->Post();
    }
    QList<int> esperado;
    for (int i = 0; i < valores.size(); ++i) esperado.append(i);
    std::stable_sort(esperado.begin(), esperado.end(), [&](int a, int b) {
      const QString &va = valores.at(a);
      const QString &vb = valores.at(b);
      if (va.isNull() || vb.isNull()) return va.isNull() && !vb.isNull();
      // The reference compares by decimal value, so "1.5" (row 0) and "1.50" (row 6) are equal and
      // stay in that order.
      return nCompararDecimais(va, vb) < 0;
    });
    dados->SetIndexFieldNames(QStringLiteral("VALOR"));
    EXPECT_EQ(Codigos(*dados), esperado) << valores.join(u' ').toStdString();
    dados->IndexDefs().Add(QStringLiteral("IX_VALOR"), QStringLiteral("VALOR"), {}, QStringLiteral("VALOR"));
    dados->SetIndexName(QStringLiteral("IX_VALOR"));
    // Descending: values reversed, equal values ("1.5" and "1.50") in their order, nulls last.
    QList<int> naoNulos, nulos;
    // Nulls are split off so that they can be put after the non-null values for the descending
    // check.
    for (const int i : esperado) (valores.at(i).isNull() ? nulos : naoNulos).append(i);
    std::stable_sort(naoNulos.begin(), naoNulos.end(),
                     [&](int a, int b) { return nCompararDecimais(valores.at(a), valores.at(b)) > 0; });
    EXPECT_EQ(Codigos(*dados), naoNulos + nulos) << valores.join(u' ').toStdString();
  }
}
