// Nothing the user reads is cut: grid columns as wide as their titles and
// the values listed, dialogs as wide as their titles, check lists as tall as
// their entries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDefinicao_U.h"
#include "nDialogosQt_U.h"
#include "nField_U.h"
#include "nFrmCadastro_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nModeloDataSet_U.h"
#include "nVisaoCadastro_U.h"
#include "nVisaoFormTeste_U.h"
#include "nVisaoGrid_U.h"

namespace {

// The width a title needs as the grid draws it (bold), and a value as a
// cell draws it.
int LarguraTitulo(const QTableView *tabela, const QString &texto) {
  QFont negrito = tabela->horizontalHeader()->font();
  negrito.setBold(true);
  return QFontMetrics(negrito).horizontalAdvance(texto);
}

// Every shown column at least as wide as its title and every value listed.
void ConferirColunas(const QTableView *tabela) {
  const QAbstractItemModel *modelo = tabela->model();
  ASSERT_GT(modelo->rowCount(), 0);
  for (int c = 0; c < modelo->columnCount(); ++c) {
    if (tabela->isColumnHidden(c)) continue;
    const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
    SCOPED_TRACE(titulo.toStdString());
    EXPECT_GE(tabela->columnWidth(c), LarguraTitulo(tabela, titulo));
    for (int l = 0; l < modelo->rowCount(); ++l) {
      const QString valor = modelo->index(l, c).data().toString();
      EXPECT_GE(tabela->columnWidth(c), tabela->fontMetrics().horizontalAdvance(valor)) << valor.toStdString();
    }
  }
}

// Rows of a filing list: a one-letter situation shown by its caption, a
// date under a long title, a code under a title longer than its digits.
std::unique_ptr<TnClientDataSet> nDadosArquivo() {
  auto dados = std::make_unique<TnClientDataSet>();
  dados->AddFieldDef(QStringLiteral("CODIGOENVELOPE"), TnFieldType::Integer);
  dados->AddFieldDef(QStringLiteral("SITUACAO"), TnFieldType::String, 1);
  dados->AddFieldDef(QStringLiteral("DATAARQUIVO"), TnFieldType::Date);
  dados->CreateDataSet();
  dados->FieldByName(QStringLiteral("CODIGOENVELOPE"))->SetDisplayLabel(QStringLiteral("Codigo Envelope"));
  dados->FieldByName(QStringLiteral("CODIGOENVELOPE"))->SetDisplayWidth(3);
  dados->FieldByName(QStringLiteral("SITUACAO"))->SetDisplayLabel(QStringLiteral("Sit"));
  dados->FieldByName(QStringLiteral("SITUACAO"))->SetDisplayWidth(1);
  TnDefinicao &situacao = dados->FieldByName(QStringLiteral("SITUACAO"))->Definicao();
  situacao.SetNomesValores({QStringLiteral("Arq.=A"), QStringLiteral("A Remover=R")});
  situacao.LigarTextos();
  dados->FieldByName(QStringLiteral("DATAARQUIVO"))->SetDisplayLabel(QStringLiteral("Arquivado em Caixa/Envelope"));
  return dados;
}

void Incluir(TnClientDataSet &dados, int envelope, const char *situacao) {
  dados.Append();
  dados.FieldByName(QStringLiteral("CODIGOENVELOPE"))->SetAsInteger(envelope);
  dados.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QLatin1String(situacao));
  dados.FieldByName(QStringLiteral("DATAARQUIVO"))->SetAsDate(QDate(2026, 11, 30));
  dados.Post();
}

TEST(nLayout, GridColumnsFitTheirTitlesAndTheValuesOfRowsListedAfterTheGridWasDrawn) {
  auto dados = nDadosArquivo();
  TnDBGridEh grid;
  grid.SetDataSet(dados.get());
  TnVisaoGrid visao(&grid);
  visao.resize(600, 300);
  visao.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&visao));
  // The rows come once the grid is on screen, as a run fills it.
  Incluir(*dados, 1, "A");
  Incluir(*dados, 2, "A");
  QApplication::processEvents();
  ConferirColunas(visao.Tabela());
  // A situation changed in place to a longer caption widens its column.
  dados->First();
  dados->Edit();
  dados->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("R"));
  dados->Post();
  QApplication::processEvents();
  EXPECT_EQ(visao.Tabela()->model()->index(0, 1).data().toString(), QStringLiteral("A Remover"));
  ConferirColunas(visao.Tabela());
}

// A narrow list beside the rest whose columns share its width: each still
// shows its title and values whole.
TEST(nLayout, AutofitColumnsOfANarrowListBesideTheRestShowTheirTitlesWhole) {
  auto dados = nDadosArquivo();
  for (int i = 1; i <= 3; ++i) Incluir(*dados, 100 + i, "R");
  TnDBGridEh grid;
  grid.SetDataSet(dados.get());
  grid.SetAutoAjustarColunas(true);
  QWidget janela;
  auto *layout = new QHBoxLayout(&janela);
  auto *visao = new TnVisaoGrid(&grid, &janela);
  visao->setFixedWidth(200);
  layout->addWidget(visao);
  layout->addWidget(new QWidget(&janela), 1);
  janela.resize(800, 300);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  QApplication::processEvents();
  QApplication::processEvents();
  ConferirColunas(visao->Tabela());
  // The columns fill what they are given, no more sideways scrolling than
  // their needs ask.
  int soma = 0;
  for (int c = 0; c < visao->Tabela()->model()->columnCount(); ++c) soma += visao->Tabela()->columnWidth(c);
  EXPECT_GE(soma, visao->Tabela()->viewport()->width());
}

// Dialogs as wide as their titles.
TEST(nLayout, AFieldDialogIsAsWideAsItsTitle) {
  TnDialogosQt dialogos;
  TnDialogos *anterior = nSetDialogos(&dialogos);
  TnFrmDlgScrollBox dlg(QStringLiteral("Informe o código do usuário responsável pelo documento!"), 300, 120);
  dlg.CriarControlsFraFields(QStringLiteral("Usuário"), TnTipoFraControle::Inteiro, 6, QString(), QString());
  dlg.AlinharControls();
  int largura = 0;
  int titulo = 0;
  nAoAbrirModal([&](QWidget *janela) {
    QFont negrito = janela->font();
    negrito.setBold(true);
    titulo = QFontMetrics(negrito).horizontalAdvance(janela->windowTitle());
    largura = janela->width();
    janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
  });
  dlg.ShowModal();
  nSetDialogos(anterior);
  EXPECT_GT(titulo, 300);
  EXPECT_GE(largura, titulo);
}

// A check list of a register shows every entry: twelve months, none below
// an empty space.
TEST(nLayout, ARegistersCheckListIsAsTallAsItsEntries) {
  auto dados = std::make_unique<TnClientDataSet>();
  dados->AddFieldDef(QStringLiteral("MESES"), TnFieldType::String, 40);
  dados->CreateDataSet();
  TnDefinicao &meses = dados->FieldByName(QStringLiteral("MESES"))->Definicao();
  QStringList nomes;
  const char *mes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                       "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
  for (int i = 0; i < 12; ++i) nomes << QStringLiteral("%1=%2").arg(QString::fromUtf8(mes[i])).arg(i + 1);
  meses.SetNomesValores(nomes);
  meses.SetTipoControle(TnTipoControle::CheckList);
  dados->Append();
  TnFrmCadastro form(nullptr, dados.get());
  TnVisaoCadastro visao(&form);
  visao.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&visao));
  auto *lista = visao.findChild<QListWidget *>(QStringLiteral("MESES"));
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->count(), 12);
  const QRect ultima = lista->visualItemRect(lista->item(11));
  EXPECT_LE(ultima.bottom(), lista->viewport()->height());
  EXPECT_GE(ultima.top(), 0);
  dados->Cancel();
}

}  // namespace
