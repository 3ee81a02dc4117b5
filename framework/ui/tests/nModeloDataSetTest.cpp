// The dataset-to-item-model adapter: what the views read and write through it.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <memory>

#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDefinicao_U.h"
#include "nDialogosTeste_U.h"
#include "nField_U.h"
#include "nModeloDataSet_U.h"

namespace {

// CODIGO, NOME, VALOR (decimal), FORMA ("Retirado=1", "Entregue em Mãos=2").
std::unique_ptr<TnClientDataSet> nDadosModelo() {
  // Four fields and three posted rows: (1, Ana, 10.50, "1"), (2, Bia, 20.00, "2") and (3, Caio,
  // 5.25, "1"). The First at the end leaves record 1 current, which tests such as the RecNo check
  // rely on.
  auto dados = std::make_unique<TnClientDataSet>();
  dados->AddFieldDef(QStringLiteral("CODIGO"), TnFieldType::Integer);
  dados->AddFieldDef(QStringLiteral("NOME"), TnFieldType::String, 20);
  dados->AddFieldDef(QStringLiteral("VALOR"), TnFieldType::FMTBcd, 0, false, 15, 2);
  dados->AddFieldDef(QStringLiteral("FORMA"), TnFieldType::String, 1);
  dados->CreateDataSet();
  dados->FieldByName(QStringLiteral("NOME"))->SetDisplayLabel(QStringLiteral("Nome do cliente"));
  TnDefinicao &forma = dados->FieldByName(QStringLiteral("FORMA"))->Definicao();
  // Each entry is "caption=value". The stored "2" is shown as "Entregue em Mãos", and the tests
  // below expect a typed caption to be stored as its value.
  forma.SetNomesValores({QStringLiteral("Retirado=1"), QStringLiteral("Entregue em Mãos=2")});
  forma.SetTipoControle(TnTipoControle::ComboBox);
  forma.LigarTextos();
  const QList<QVariantList> linhas = {{1, QStringLiteral("Ana"), QStringLiteral("10.50"), QStringLiteral("1")},
                                      {2, QStringLiteral("Bia"), QStringLiteral("20.00"), QStringLiteral("2")},
                                      {3, QStringLiteral("Caio"), QStringLiteral("5.25"), QStringLiteral("1")}};
  for (const QVariantList &linha : linhas) {
    dados->Append();
    // Values are set by field position, so each row list must keep the definition order CODIGO,
    // NOME, VALOR, FORMA.
    for (int i = 0; i < linha.size(); ++i) dados->Fields(i)->SetValue(linha.at(i));
    dados->Post();
  }
  dados->First();
  return dados;
}

// Reads a cell through the model's data() for the given role. A role with no value gives an
// invalid QVariant and so an empty string.
QString nTexto(const TnModeloDataSet &modelo, int linha, int coluna, int role = Qt::DisplayRole) {
  return modelo.data(modelo.index(linha, coluna), role).toString();
}

}  // namespace

// --- shape and texts

TEST(nModeloDataSet, ColumnsOfABareDatasetAreItsVisibleFieldsTitledByTheirLabels) {
  auto dados = nDadosModelo();
  dados->FieldByName(QStringLiteral("CODIGO"))->SetVisible(false);
  TnModeloDataSet modelo(dados.get());
  // With CODIGO hidden the columns are NOME, VALOR and FORMA: three of the four fields. NOME comes
  // first, titled by its display label, and VALOR is column 1, while all three rows stay.
  ASSERT_EQ(modelo.columnCount(), 3);
  EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome do cliente"));
  EXPECT_EQ(modelo.Campo(1)->FieldName(), QStringLiteral("VALOR"));
  EXPECT_EQ(modelo.rowCount(), 3);
}

TEST(nModeloDataSet, CellsShowTheDisplayTextOfTheirOwnRowNotOfTheCurrentOne) {
  auto dados = nDadosModelo();
  dados->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
  TnModeloDataSet modelo(dados.get());
  // Model row 1 is the second record, yet the RecNo check below still finds record 1 current:
  // reading a cell does not leave the cursor on its row.
  EXPECT_EQ(nTexto(modelo, 1, 1), QStringLiteral("Bia"));
  // VALOR 5.25 on row 2 with the format "#,##0.00" is expected as "5,25", with a comma as the
  // decimal separator.
  EXPECT_EQ(nTexto(modelo, 2, 2), QStringLiteral("5,25"));
  // The value list's captions are shown, the values are kept.
  EXPECT_EQ(nTexto(modelo, 1, 3), QStringLiteral("Entregue em Mãos"));
  EXPECT_EQ(dados->RecNo(), 1);
  // Numbers align right as their fields say.
  EXPECT_TRUE(modelo.data(modelo.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
}

TEST(nModeloDataSet, GridColumnsKeepTheirOwnTitleWidthAndVisibility) {
  auto dados = nDadosModelo();
  TnDBGridEh grid;
  grid.SetDataSet(dados.get());
  // Only the listed fields become columns, in that order. So column 1 is CODIGO, and row 2 shows
  // "3" even though that column is hidden.
  grid.CriarColunas(QStringLiteral("NOME;CODIGO"));
  grid.Columns()[0].Title = QStringLiteral("Cliente");
  grid.Columns()[0].Width = 33;
  grid.Columns()[1].Visible = false;
  TnModeloDataSet modelo(&grid);
  ASSERT_EQ(modelo.columnCount(), 2);
  EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cliente"));
  // The Width set on the grid column comes back unchanged, 33, as LarguraCaracteres.
  EXPECT_EQ(modelo.LarguraCaracteres(0), 33);
  EXPECT_FALSE(modelo.ColunaVisivel(1));
  EXPECT_EQ(nTexto(modelo, 2, 1), QStringLiteral("3"));
}

// --- editing through the fields

TEST(nModeloDataSet, AnEditGoesThroughTheFieldsTextConversionAndOnChange) {
  auto dados = nDadosModelo();
  int mudancas = 0;
  dados->FieldByName(QStringLiteral("FORMA"))->Definicao().OnChange = [&](TnField &) { ++mudancas; };
  TnDBGridEh grid;
  grid.SetDataSet(dados.get());
  TnModeloDataSet modelo(&grid);
  // The lowercase caption still matches "Entregue em Mãos" and is stored as "2". Model row 2 is
  // record 3, since rows count from 0 and RecNo from 1.
  ASSERT_TRUE(modelo.setData(modelo.index(2, 3), QStringLiteral("entregue em mãos")));
  // The row edited is the model's row, whatever row was current before.
  EXPECT_EQ(dados->RecNo(), 3);
  EXPECT_EQ(dados->FieldByName(QStringLiteral("FORMA"))->AsString(), QStringLiteral("2"));
  // One setData fires the field's OnChange exactly once.
  EXPECT_EQ(mudancas, 1);
  EXPECT_EQ(nTexto(modelo, 2, 3), QStringLiteral("Entregue em Mãos"));
}

TEST(nModeloDataSet, ARefusedValueIsShownByTheGuardAndTheCellKeepsTheTypedText) {
  auto dados = nDadosModelo();
  TnDialogosTeste dialogos;
  // The guard's question is answered by the test dialogs and recorded in Perguntas.
  dialogos->SetAceitarMensagens(true);
  TnModeloDataSet modelo(dados.get());
  // "Pelo correio" is no caption of the value list, so setData fails and the field keeps "1". The
  // cell still reports the typed text in both the display and edit roles.
  EXPECT_FALSE(modelo.setData(modelo.index(0, 3), QStringLiteral("Pelo correio")));
  EXPECT_EQ(dialogos->Perguntas().size(), 1);
  EXPECT_EQ(nTexto(modelo, 0, 3), QStringLiteral("Pelo correio"));
  EXPECT_EQ(nTexto(modelo, 0, 3, Qt::EditRole), QStringLiteral("Pelo correio"));
  EXPECT_EQ(dados->FieldByName(QStringLiteral("FORMA"))->AsString(), QStringLiteral("1"));
  // Moving away drops the refused text.
  dados->Cancel();
  dados->Next();
  EXPECT_EQ(nTexto(modelo, 0, 3), QStringLiteral("Retirado"));
}

TEST(nModeloDataSet, ReadOnlyFieldsAndColumnsAreNotEditable) {
  auto dados = nDadosModelo();
  dados->FieldByName(QStringLiteral("CODIGO"))->SetReadOnly(true);
  TnDBGridEh grid;
  grid.SetDataSet(dados.get());
  grid.Columns()[1].ReadOnly = true;
  TnModeloDataSet modelo(&grid);
  EXPECT_FALSE(modelo.flags(modelo.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(modelo.flags(modelo.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(modelo.flags(modelo.index(0, 2)) & Qt::ItemIsEditable);
  // Writing to the read-only CODIGO cell fails without putting the dataset in edit state.
  EXPECT_FALSE(modelo.setData(modelo.index(0, 0), QStringLiteral("9")));
  EXPECT_EQ(dados->State(), TnDataSetState::Browse);
  // flags() reads the grid's read-only switch when it is called, so column 2, editable before, is
  // now refused.
  grid.SetReadOnly(true);
  EXPECT_FALSE(modelo.flags(modelo.index(0, 2)) & Qt::ItemIsEditable);
}

// --- following the dataset

TEST(nModeloDataSet, TheRowBeingInsertedShowsAtItsPlaceAndGoesWithCancel) {
  auto dados = nDadosModelo();
  TnModeloDataSet modelo(dados.get());
  int inseridas = 0, removidas = 0;
  QObject::connect(&modelo, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int, int) { ++inseridas; });
  QObject::connect(&modelo, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int, int) { ++removidas; });
  // Inserting at record 2 places the new row before Bia. The model grows to 4, the inserted row
  // sits at PosicaoInsercao, and Bia moves to the next model row.
  dados->SetRecNo(2);
  dados->Insert();
  ASSERT_EQ(modelo.rowCount(), 4);
  EXPECT_EQ(modelo.LinhaAtual(), dados->PosicaoInsercao());
  dados->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("Davi"));
  EXPECT_EQ(nTexto(modelo, modelo.LinhaAtual(), 1), QStringLiteral("Davi"));
  // The rows after it are the view's next rows, not repeated ones.
  EXPECT_EQ(nTexto(modelo, modelo.LinhaAtual() + 1, 1), QStringLiteral("Bia"));
  // Cancel removes the inserted row. Exactly one rowsInserted and one rowsRemoved signal are
  // expected for the whole insert and cancel.
  dados->Cancel();
  EXPECT_EQ(modelo.rowCount(), 3);
  EXPECT_EQ(inseridas, 1);
  EXPECT_EQ(removidas, 1);
}

TEST(nModeloDataSet, PostAndDeleteKeepTheRowCountInStepWithTheDataset) {
  auto dados = nDadosModelo();
  TnModeloDataSet modelo(dados.get());
  dados->Append();
  dados->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("Eva"));
  // The appended row goes to the end, model row 3. Deleting the first record then shifts Bia to
  // row 0.
  dados->Post();
  EXPECT_EQ(modelo.rowCount(), 4);
  EXPECT_EQ(nTexto(modelo, 3, 1), QStringLiteral("Eva"));
  dados->First();
  dados->Delete();
  EXPECT_EQ(modelo.rowCount(), 3);
  EXPECT_EQ(nTexto(modelo, 0, 1), QStringLiteral("Bia"));
  // With the filter on CODIGO = 3 only Caio passes, so the model's row count follows RecordCount
  // and Caio is row 0.
  dados->SetFilter(QStringLiteral("CODIGO = 3"));
  dados->SetFiltered(true);
  EXPECT_EQ(modelo.rowCount(), dados->RecordCount());
  EXPECT_EQ(nTexto(modelo, 0, 1), QStringLiteral("Caio"));
}

// --- the grid's drawing callback

TEST(nModeloDataSet, TheGridsCellCallbackColoursEachCellByItsOwnRow) {
  auto dados = nDadosModelo();
  TnDBGridEh grid;
  grid.SetDataSet(dados.get());
  // The callback reads celula.Dados, which the model positions on the cell's own row. Only Bia
  // (FORMA "2", model row 1) gets the green font and bold.
  grid.OnDrawColumnCell = [](TnDBGridEh &sender, TnDesenhoCelula &celula) {
    if (celula.Dados->FieldByName(QStringLiteral("FORMA"))->AsString() == QStringLiteral("2")) {
      celula.CorFonte = nCorVerde;
      celula.Negrito = true;
    }
    sender.DefaultDrawColumnCell(celula);
  };
  TnModeloDataSet modelo(&grid);
  // nCorVerde is expected as QColor(0, 0x80, 0). Row 0 sets no colour, so its foreground role is
  // an invalid QVariant.
  EXPECT_EQ(modelo.data(modelo.index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0));
  EXPECT_TRUE(modelo.data(modelo.index(1, 0), Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(modelo.data(modelo.index(0, 0), Qt::ForegroundRole).isValid());
  // While a row is inserted before it, the row still gets its own colour.
  dados->SetRecNo(2);
  dados->Insert();
  // With a row inserted before Bia, Bia is the model row after LinhaAtual, and the callback still
  // sees Bia's FORMA.
  const int bia = modelo.LinhaAtual() + 1;
  EXPECT_EQ(nTexto(modelo, bia, 1), QStringLiteral("Bia"));
  EXPECT_EQ(modelo.data(modelo.index(bia, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0));
  dados->Cancel();
}

// A process walking the rows with the controls off (a question asked on the
// way) leaves the views on the row they highlight: no other row's cell is
// drawn as the selected one (white on white in a grid that whitens it).
TEST(nModeloDataSet, WhileTheControlsAreOffTheCurrentRowIsTheOneTheViewsLastShowed) {
  auto dados = nDadosModelo();
  TnDBGridEh grid;
  grid.SetDataSet(dados.get());
  // LinhaInteira marks the whole current row as selected, which is what Celula().Selecionada
  // reports.
  grid.SetLinhaInteira(true);
  TnModeloDataSet modelo(&grid);
  dados->Last();
  EXPECT_EQ(modelo.LinhaAtual(), 2);
  dados->DisableControls();
  // While controls are disabled, First moves the dataset to record 1, but LinhaAtual stays at 2
  // and only row 2 is marked selected. Cell texts still come from their own rows.
  dados->First();
  EXPECT_EQ(modelo.LinhaAtual(), 2);
  EXPECT_FALSE(modelo.Celula(0, 0).Selecionada);
  EXPECT_TRUE(modelo.Celula(2, 0).Selecionada);
  EXPECT_EQ(nTexto(modelo, 0, 1), QStringLiteral("Ana"));
  // Enabling controls brings LinhaAtual to the dataset's record, row 0.
  dados->EnableControls();
  EXPECT_EQ(modelo.LinhaAtual(), 0);
  EXPECT_TRUE(modelo.Celula(0, 0).Selecionada);
}
