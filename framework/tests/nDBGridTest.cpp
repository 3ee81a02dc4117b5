/*
 * Tests TnDBGridEh, a data grid bound to a TnClientDataSet, driving it through simulated key
 * presses, typed text, clicks and cell drawing instead of a screen. DBGridTeste builds a
 * four-column dataset of three rows, merges the change log so those rows count as saved, and
 * places the grid on a form's client area. Handlers such as OnKeyDown, OnDrawColumnCell and
 * AfterInsert are plain callables that the tests set, chain or clear. DBGridBancoTeste draws a
 * lookup column from the test database. DBGridTeclasTeste reruns the same setup with an editable,
 * auto-numbered code column to test navigation keys.
 */
#include <gtest/gtest.h>

#include <memory>

#include "nBancoTeste_U.h"
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDefinicao_U.h"
#include "nDialogosTeste_U.h"
#include "nException_U.h"
#include "nFrmVisual_U.h"
#include "nLookupField_U.h"

namespace {

// A grid over an in-memory list of items: CODIGO (read-only by its
// definition), DESCRICAO, VALOR (exact decimal) and CANCELADO.
class DBGridTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    FDados.AddFieldDef(QStringLiteral("CODIGO"), TnFieldType::Integer);
    FDados.AddFieldDef(QStringLiteral("DESCRICAO"), TnFieldType::String, 50);
    // VALOR is FMTBcd with precision 18 and scale 2, so footer sums add exact decimals: 0.10 plus
    // 0.20 gives 0.30 with no binary rounding.
    FDados.AddFieldDef(QStringLiteral("VALOR"), TnFieldType::FMTBcd, 0, false, 18, 2);
    FDados.AddFieldDef(QStringLiteral("CANCELADO"), TnFieldType::FixedChar, 1);
    FDados.CreateDataSet();
    // CODIGO is made read-only on the field definition, not on a grid column. The grid still
    // refuses typing there and skips it when choosing a first editable column.
    FDados.FieldByName(QStringLiteral("CODIGO"))->Definicao().SetReadOnly(true);
    FDados.FieldByName(QStringLiteral("DESCRICAO"))->SetDisplayLabel(QStringLiteral("Descrição"));
    Linha(1, "Guia IRPJ", "0.10", "0");
    Linha(2, "Guia CSLL", "0.20", "1");
    Linha(3, "Guia PIS", "1234.05", "0");
    // MergeChangeLog makes the three appended rows the saved baseline. First puts the cursor on
    // code 1, which the tests take as their starting row.
    FDados.MergeChangeLog();
    FDados.First();
    // The grid's parent is the form's client area. Hiding that area therefore affects whether the
    // grid can take focus.
    FGrid = new TnDBGridEh(FForm.AreaCliente(), QStringLiteral("nDBGrid"));
    FGrid->SetDataSet(&FDados);
  }
  // Detaches the grid from FDados so that the grid no longer refers to the dataset while the
  // fixture's members are destroyed.
  void TearDown() override { FGrid->SetDataSet(nullptr); }

  void Linha(int codigo, const char *descricao, const char *valor, const char *cancelado) {
    FDados.Append();
    FDados.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
    FDados.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QString::fromUtf8(descricao));
    // The text is stored with a comma as decimal separator, so "1234.05" is set as "1234,05".
    FDados.FieldByName(QStringLiteral("VALOR"))->SetAsString(QString::fromLatin1(valor).replace('.', ','));
    FDados.FieldByName(QStringLiteral("CANCELADO"))->SetAsString(QString::fromLatin1(cancelado));
    FDados.Post();
  }
  // Reads the current row's code. The tests use it to see which row the cursor is on.
  int Codigo() { return FDados.FieldByName(QStringLiteral("CODIGO"))->AsInteger(); }

  TnClientDataSet FDados;
  TnFrmVisual FForm;
  TnDBGridEh *FGrid = nullptr;
};

TEST_F(DBGridTeste, ColumnsComeFromTheVisibleFieldsWithTheirLabels) {
  FDados.FieldByName(QStringLiteral("CANCELADO"))->SetVisible(false);
  // With CANCELADO hidden, only three columns are made. The third, VALOR, is numeric and so is
  // right-aligned.
  FGrid->CriarColunas();
  ASSERT_EQ(FGrid->ColumnCount(), 3);
  EXPECT_EQ(FGrid->Columns().at(1).Title, QStringLiteral("Descrição"));
  EXPECT_EQ(FGrid->Columns().at(2).Alignment, TnAlignment::Right);
  // A comma-separated list, spaces allowed, makes only those columns, in the listed order.
  FGrid->CriarColunas(QStringLiteral("VALOR, CODIGO"));
  ASSERT_EQ(FGrid->ColumnCount(), 2);
  EXPECT_EQ(FGrid->Columns().at(0).FieldName, QStringLiteral("VALOR"));
  EXPECT_TRUE(FGrid->SetSelectedField(FDados.FieldByName(QStringLiteral("CODIGO"))));
  EXPECT_EQ(FGrid->SelectedIndex(), 1);
  // DESCRICAO has no column after the rebuild, so selecting its field returns false.
  EXPECT_FALSE(FGrid->SetSelectedField(FDados.FieldByName(QStringLiteral("DESCRICAO"))));
}

TEST_F(DBGridTeste, KeyHandlerCanSwallowAKeyAndChainsTheOthersToThePreviousOne) {
  QList<int> anteriores;
  FGrid->OnKeyDown = [&](TnDBGridEh &, int &key, TShiftState) { anteriores << key; };
  // A module installs its handler keeping the one it replaces.
  auto anterior = FGrid->OnKeyDown;
  // A handler that replaces another keeps the old one in its capture. It swallows F3 by setting
  // the key to 0 and passes every other key to the previous handler.
  FGrid->OnKeyDown = [anterior](TnDBGridEh &grid, int &key, TShiftState shift) {
    if (key == nTeclaF3) {
      key = 0;
      return;
    }
    if (anterior) anterior(grid, key, shift);
  };
  // PressionarTecla returns the key as the handlers left it. F3 comes back as 0 and never reaches
  // the previous handler; Ctrl+C reaches it unchanged.
  EXPECT_EQ(FGrid->PressionarTecla(nTeclaF3), 0);
  EXPECT_EQ(FGrid->PressionarTecla('C', ssCtrl), 'C');
  EXPECT_EQ(anteriores, QList<int>{'C'});
}

TEST_F(DBGridTeste, SwallowedKeyGetsNoDefaultHandling) {
  FGrid->OnKeyDown = [](TnDBGridEh &, int &key, TShiftState) {
    // Swallowing key 40 keeps the grid from its default handling. Only once the handler is removed
    // does the same key move the cursor from code 1 to code 2.
    if (key == 40) key = 0;
  };
  EXPECT_EQ(FGrid->PressionarTecla(40), 0);
  EXPECT_EQ(Codigo(), 1);
  FGrid->OnKeyDown = nullptr;
  EXPECT_EQ(FGrid->PressionarTecla(40), 40);
  EXPECT_EQ(Codigo(), 2);
}

TEST_F(DBGridTeste, FailingKeyHandlerIsShownAndTheKeyEndsSwallowed) {
  TnDialogosTeste dialogos;
  // The dialog is answered in advance. The exception from the handler is shown as a message, and
  // the key comes back as 0.
  dialogos->Responder(0);
  FGrid->OnKeyDown = [](TnDBGridEh &, int &, TShiftState) { throw Exception(QStringLiteral("Histórico inválido.")); };
  EXPECT_EQ(FGrid->PressionarTecla(nTeclaEnter), 0);
  EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Histórico inválido.")});
}

TEST_F(DBGridTeste, TypedTextReachesTheFieldOnEnterOrTab) {
  // Typed text stays in the grid's editor and the field keeps its old value. Tab writes the editor
  // text into the field, leaves the dataset in Edit without posting, and moves to column 2.
  FGrid->SetSelectedIndex(1);
  ASSERT_TRUE(FGrid->Digitar(QStringLiteral("Guia COFINS")));
  EXPECT_EQ(FDados.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Guia IRPJ"));
  EXPECT_EQ(FGrid->TextoEditor(), QStringLiteral("Guia COFINS"));
  FGrid->PressionarTecla(nTeclaTab);
  EXPECT_EQ(FDados.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Guia COFINS"));
  EXPECT_EQ(FDados.State(), TnDataSetState::Edit);
  EXPECT_EQ(FGrid->SelectedIndex(), 2);
}

TEST_F(DBGridTeste, HandlerThatSetsTheCellBeforeTheCommitWins) {
  // The typed-code pattern: Enter on the description replaces the code the
  // user typed by the text it stands for, then lets the key go on.
  FGrid->SetSelectedIndex(1);
  // The handler runs before the grid commits the editor's "7". It puts the dataset in Edit and
  // sets the field itself, and the final value shows the grid does not overwrite it with the typed
  // text.
  FGrid->OnKeyDown = [](TnDBGridEh &grid, int &key, TShiftState) {
    if (key != nTeclaEnter || grid.TextoEditor() != QStringLiteral("7")) return;
    grid.DataSet()->Edit();
    grid.SelectedField()->SetAsString(QStringLiteral("Histórico sete"));
  };
  FGrid->Digitar(QStringLiteral("7"));
  FGrid->PressionarTecla(nTeclaEnter);
  EXPECT_EQ(FDados.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Histórico sete"));
}

TEST_F(DBGridTeste, ReadOnlyCellsTakeNoTyping) {
  FGrid->SetSelectedIndex(0);  // CODIGO: read-only by its definition
  EXPECT_FALSE(FGrid->Digitar(QStringLiteral("9")));
  FGrid->SetSelectedIndex(1);
  // Columns() gives a modifiable list. A column's ReadOnly refuses typing even on a field that
  // allows it.
  FGrid->Columns()[1].ReadOnly = true;
  EXPECT_FALSE(FGrid->Digitar(QStringLiteral("x")));
  FGrid->Columns()[1].ReadOnly = false;
  // Read-only on the whole grid refuses typing on every column. Key 45 still comes back as 45
  // because only a handler zeroes a key, so the refusal shows in the dataset staying in Browse.
  FGrid->SetReadOnly(true);
  EXPECT_FALSE(FGrid->Digitar(QStringLiteral("x")));
  EXPECT_EQ(FGrid->PressionarTecla(45), 45);  // Insert refused
  EXPECT_EQ(FDados.State(), TnDataSetState::Browse);
}

TEST_F(DBGridTeste, SetarFocoColunaGridSkipsReadOnlyColumnsAndMovesOnAtTheEnd) {
  // With columns 2 and 3 read-only here and CODIGO read-only by its definition, only column 1
  // (DESCRICAO) can take the focus.
  FGrid->Columns()[2].ReadOnly = true;
  FGrid->Columns()[3].ReadOnly = true;
  // Starting from -1, the search begins before the first column and lands on column 1. Passing
  // true as the last argument allows moving to the next row when the current row has no editable
  // column left.
  SetarFocoColunaGrid(FGrid, -1, false);
  EXPECT_EQ(FGrid->SelectedIndex(), 1);  // CODIGO is read-only
  EXPECT_TRUE(FGrid->Focado());
  SetarFocoColunaGrid(FGrid, 1, false);  // nothing editable after it: stays
  EXPECT_EQ(FGrid->SelectedIndex(), 1);
  EXPECT_EQ(Codigo(), 1);
  SetarFocoColunaGrid(FGrid, 1, true);  // the next row's first editable column
  EXPECT_EQ(Codigo(), 2);
  EXPECT_EQ(FGrid->SelectedIndex(), 1);
  // From the last row with nothing editable after column 3, moving on can only append, so the
  // dataset goes into Insert.
  FDados.Last();
  SetarFocoColunaGrid(FGrid, 3, true);  // past the last row: a new one
  EXPECT_EQ(FDados.State(), TnDataSetState::Insert);
}

// Insert starts the new row in its first editable column, unless the
// dataset's AfterInsert put the user elsewhere.
TEST_F(DBGridTeste, InsertGoesToTheFirstEditableColumnOrWhereAfterInsertChose) {
  FGrid->SetSelectedIndex(3);
  // Insert from column 3 starts the new row in column 1, the first editable one.
  EXPECT_EQ(FGrid->PressionarTecla(45), 45);
  EXPECT_EQ(FDados.State(), TnDataSetState::Insert);
  EXPECT_EQ(FGrid->SelectedIndex(), 1);  // CODIGO is read-only
  FDados.Cancel();
  // AfterInsert selects VALOR (column 2), and the grid keeps that choice instead of moving to the
  // first editable column.
  FDados.AfterInsert = [this](TnClientDataSet &d) { FGrid->SetSelectedField(d.FieldByName(QStringLiteral("VALOR"))); };
  FGrid->PressionarTecla(45);
  EXPECT_EQ(FGrid->SelectedIndex(), 2);
  FDados.Cancel();
  // Also when it chose the column the user was already in.
  FGrid->PressionarTecla(45);
  EXPECT_EQ(FGrid->SelectedIndex(), 2);
  FDados.Cancel();
  // Cleared so that no later insert runs a handler that refers to this fixture.
  FDados.AfterInsert = nullptr;
}

TEST_F(DBGridTeste, CtrlDeleteAsksWhenConfirmingAndNaoKeepsTheRow) {
  TnDialogosTeste dialogos;
  // The confirmation dialog is answered Não, so Ctrl+Delete (key 46) keeps all three rows. With
  // confirmation off, the row is deleted and no second question appears.
  dialogos->ResponderTexto(QStringLiteral("Não"));
  FGrid->PressionarTecla(46, ssCtrl);
  EXPECT_EQ(FDados.RecordCount(), 3);
  EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Confirma a exclusão do registro?")});
  FGrid->SetConfirmaExclusao(false);
  FGrid->PressionarTecla(46, ssCtrl);
  EXPECT_EQ(FDados.RecordCount(), 2);
  EXPECT_EQ(dialogos->Textos().size(), 1);
}

TEST_F(DBGridTeste, CellDrawingSeesTheDrawnRowAndTheSelection) {
  // The grid has focus and the cursor is on the second row (code 2), column 1.
  FGrid->SetFocus();
  FDados.Next();  // row 1 is current
  FGrid->SetSelectedIndex(1);
  // The handler reads the drawn row through celula.Dados, not through the grid's dataset. It calls
  // DefaultDrawColumnCell, which is what sets Desenhada.
  FGrid->OnDrawColumnCell = [](TnDBGridEh &grid, TnDesenhoCelula &celula) {
    celula.CorFonte = nCorPadrao;
    if (celula.Dados->FieldByName(QStringLiteral("CANCELADO"))->AsBoolean()) celula.CorFonte = nCorVermelho;
    if (celula.Selecionada && celula.GridFocado) celula.CorFonte = nCorBranco;
    grid.DefaultDrawColumnCell(celula);
  };
  const TnDesenhoCelula primeira = FGrid->DesenharCelula(0, 1);
  EXPECT_EQ(primeira.Texto, QStringLiteral("Guia IRPJ"));
  EXPECT_EQ(primeira.CorFonte, nCorPadrao);
  EXPECT_TRUE(primeira.Desenhada);
  // Row 1 is cancelled and column 0 is not the selected column, so the font is red.
  const TnDesenhoCelula cancelada = FGrid->DesenharCelula(1, 0);
  EXPECT_EQ(cancelada.CorFonte, nCorVermelho);  // not the selected column
  // Row 1, column 1 is the selected cell and the grid has focus, so white overrides red.
  const TnDesenhoCelula selecionada = FGrid->DesenharCelula(1, 1);
  EXPECT_EQ(selecionada.CorFonte, nCorBranco);
  // Drawing moved no cursor of the grid's dataset.
  EXPECT_EQ(Codigo(), 2);
  // Once focus is cleared, GridFocado is false and the selected cancelled cell goes back to red.
  FForm.SetFoco(nullptr);
  EXPECT_EQ(FGrid->DesenharCelula(1, 1).CorFonte, nCorVermelho);
}

TEST_F(DBGridTeste, CellDrawingShowsTheRowBeingEdited) {
  // The current row is in Edit with text not yet posted. Drawing that row shows the unposted text,
  // while another row shows its stored value.
  FDados.Edit();
  FDados.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("em edição"));
  EXPECT_EQ(FGrid->DesenharCelula(0, 1).Texto, QStringLiteral("em edição"));
  EXPECT_EQ(FGrid->DesenharCelula(1, 1).Texto, QStringLiteral("Guia CSLL"));
}

TEST_F(DBGridTeste, FooterSumIsExact) {
  // 0.10 + 0.20 + 1234.05 = 1234.35, written with a point. With the filter CODIGO < 3, only the
  // first two rows count, giving 0.30. An unknown field throws.
  EXPECT_EQ(FGrid->Soma(QStringLiteral("VALOR")).Texto(), QStringLiteral("1234.35"));
  FDados.SetFilter(QStringLiteral("CODIGO < 3"));
  FDados.SetFiltered(true);
  EXPECT_EQ(FGrid->Soma(QStringLiteral("VALOR")).Texto(), QStringLiteral("0.30"));
  EXPECT_THROW(FGrid->Soma(QStringLiteral("NAOEXISTE")), Exception);
}

TEST_F(DBGridTeste, RowDetailPanelOpensUnderTheCurrentRowUnlessRefused) {
  EXPECT_FALSE(FGrid->MostrarRowDetailPanel());  // not active
  FGrid->SetRowDetailPanelAtivo(true);
  bool recusar = true;
  int aberturas = 0;
  // The handler runs on each attempt once the panel is active, including refused ones. After one
  // refusal and one success the count is 2, and the panel stays on the row it opened under (row
  // 1).
  FGrid->OnRowDetailPanelShow = [&](TnDBGridEh &, bool &podeMostrar) {
    ++aberturas;
    podeMostrar = !recusar;
  };
  EXPECT_FALSE(FGrid->MostrarRowDetailPanel());
  recusar = false;
  FDados.Next();
  EXPECT_TRUE(FGrid->MostrarRowDetailPanel());
  EXPECT_EQ(FGrid->LinhaRowDetailPanel(), 1);
  EXPECT_TRUE(FGrid->RowDetailPanel()->Visible());
  EXPECT_EQ(aberturas, 2);
  FDados.Next();  // another master row: the panel closes
  EXPECT_FALSE(FGrid->RowDetailPanelVisivel());
}

TEST_F(DBGridTeste, TitleClickOrdersByTheColumnUnlessAHandlerTakesIt) {
  // With no handler, a title click orders by that column. Ordered by DESCRICAO, Guia CSLL comes
  // before IRPJ and PIS, so code 2 is first.
  FGrid->TitleClick(1);
  FDados.First();
  EXPECT_EQ(Codigo(), 2);  // "Guia CSLL" first
  QString clicada;
  FGrid->OnTitleClick = [&](TnDBGridEh &, TnColunaGrid &coluna) { clicada = coluna.FieldName; };
  // A handler takes the click in place of ordering. TitleClick returns true and the dataset keeps
  // its DESCRICAO order.
  EXPECT_TRUE(FGrid->TitleClick(2));
  EXPECT_EQ(clicada, QStringLiteral("VALOR"));
  EXPECT_EQ(FDados.IndexFieldNames(), QStringLiteral("DESCRICAO"));
}

TEST_F(DBGridTeste, EditButtonRunsTheGridHandlerOrElseTheFieldDefinitions) {
  int doCampo = 0;
  // With no grid handler, the edit button runs the field definition's OnButtonClick. Once
  // OnEditButtonClick is set on the grid, it runs instead with the grid as sender, and the field's
  // handler is not called again.
  FDados.FieldByName(QStringLiteral("DESCRICAO"))->Definicao().OnButtonClick = [&](TnField &) { ++doCampo; };
  FGrid->SetSelectedIndex(1);
  EXPECT_TRUE(FGrid->EditButtonClick());
  EXPECT_EQ(doCampo, 1);
  QObject *remetente = nullptr;
  FGrid->OnEditButtonClick = [&](QObject *sender) { remetente = sender; };
  EXPECT_TRUE(FGrid->EditButtonClick());
  EXPECT_EQ(remetente, FGrid);
  EXPECT_EQ(doCampo, 1);
}

TEST_F(DBGridTeste, HiddenGridCannotTakeTheFocus) {
  // Focus is refused while the grid or its parent area is hidden. When it succeeds, the form
  // records the grid as its focus.
  FGrid->SetVisible(false);
  EXPECT_FALSE(FGrid->SetFocus());
  FGrid->SetVisible(true);
  FForm.AreaCliente()->SetVisible(false);
  EXPECT_FALSE(FGrid->SetFocus());
  FForm.AreaCliente()->SetVisible(true);
  EXPECT_TRUE(FGrid->SetFocus());
  EXPECT_EQ(FForm.Foco(), FGrid);
}

TEST_F(DBGridTeste, PopupItemsRunByCaption) {
  int abriu = 0;
  FGrid->CriarItemPopup(QStringLiteral("Abrir Cadastro do Lançamento"), 160, QStringLiteral("Ctrl+Enter"),
                        [&](QObject *) { ++abriu; });
  // Items are found by caption regardless of letter case. An unknown caption returns false and
  // runs nothing.
  EXPECT_TRUE(FGrid->ClicarItemPopup(QStringLiteral("abrir cadastro do lançamento")));
  EXPECT_FALSE(FGrid->ClicarItemPopup(QStringLiteral("Outro")));
  EXPECT_EQ(abriu, 1);
  EXPECT_EQ(FGrid->ItensPopup().size(), 1);
}

// A lookup column is drawn through a clone of the dataset: the clone must
// keep looking the name up.
class DBGridBancoTeste : public TnBancoTeste {};

TEST_F(DBGridBancoTeste, LookupColumnShowsTheNameOfEachDrawnRow) {
  TnClientDataSet dados;
  // Reads companies and establishments from the test database. The lookup field added next takes
  // the company name from EMPRESA by CODIGOEMPRESA.
  dados.SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB from ESTAB t_t ORDER BY t_t.CodigoEmpresa,t_t.CodigoEstab"));
  dados.Open();
  // AdicionarCampo receives the new field through a unique_ptr.
  dados.AdicionarCampo(
      std::make_unique<TnLookupField>(&dados, QStringLiteral("NOMEEMPRESA"), 100, QStringLiteral("EMPRESA"),
                                      QStringList{QStringLiteral("CODIGOEMPRESA")},
                                      QStringList{QStringLiteral("CODIGOEMPRESA")}, QStringLiteral("NOMEEMPRESA")));
  TnDBGridEh grid;
  grid.SetDataSet(&dados);
  const int coluna = grid.IndiceColuna(QStringLiteral("NOMEEMPRESA"));
  ASSERT_GE(coluna, 0);
  // A lookup column comes out read-only.
  EXPECT_TRUE(grid.Columns().at(coluna).ReadOnly);
  // Rows 0 and 4 belong to different companies and each shows its own name. This shows the drawing
  // clone resolves the lookup again for each row it is positioned on.
  EXPECT_EQ(grid.DesenharCelula(0, coluna).Texto, QStringLiteral("Organização Contábil Exemplo Ltda"));
  EXPECT_EQ(grid.DesenharCelula(4, coluna).Texto, QStringLiteral("Tecidos Fio de Ouro Ltda"));
  grid.SetDataSet(nullptr);
}

}  // namespace

namespace {

// Keys of a grid as in every grid: a new row starts where its first value is
// typed, Alt with an arrow keeps the row, Tab past the last row's last cell
// saves the row and hands the keyboard on, and text typed on a cell that
// takes none starts the grid's search.
class DBGridTeclasTeste : public DBGridTeste {
 protected:
  void SetUp() override {
    // Reuses the base setup, then makes CODIGO editable and auto-numbered. OnNewRecord fills
    // CANCELADO on every new row.
    DBGridTeste::SetUp();
    // The code is the register's number, open to the user like any column.
    TnField *codigo = FDados.FieldByName(QStringLiteral("CODIGO"));
    codigo->Definicao().SetReadOnly(false);
    codigo->Definicao().SetAutoIncrementar(true);
    FDados.OnNewRecord = [](TnClientDataSet &dados) {
      dados.FieldByName(QStringLiteral("CANCELADO"))->SetAsString(QStringLiteral("0"));
    };
  }
};

TEST_F(DBGridTeclasTeste, ANewRowStartsInTheFirstColumnTheRegisterDoesNotFill) {
  FGrid->SetSelectedIndex(3);
  // Acrescentar puts the new row in Insert. The selection lands on DESCRICAO: CODIGO is numbered
  // automatically and CANCELADO is filled by OnNewRecord.
  ASSERT_TRUE(FGrid->Acrescentar());
  EXPECT_EQ(FDados.State(), TnDataSetState::Insert);
  EXPECT_EQ(FGrid->SelectedField()->FieldName(), QStringLiteral("DESCRICAO"));
  FDados.Cancel();
  // With every editable column filled by the register, the first one it
  // does not number.
  FDados.OnNewRecord = [](TnClientDataSet &dados) {
    dados.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Guia"));
    dados.FieldByName(QStringLiteral("VALOR"))->SetAsString(QStringLiteral("1"));
    dados.FieldByName(QStringLiteral("CANCELADO"))->SetAsString(QStringLiteral("0"));
  };
  FGrid->SetSelectedIndex(3);
  // Key 45 picks the same column as Acrescentar: DESCRICAO, the first column the register does not
  // number.
  FGrid->PressionarTecla(45);  // Insert
  EXPECT_EQ(FGrid->SelectedField()->FieldName(), QStringLiteral("DESCRICAO"));
}

TEST_F(DBGridTeclasTeste, AltWithAnArrowNeverMovesTheRow) {
  FDados.SetRecNo(2);
  // Alt with down (40) or up (38) leaves RecNo at 2. The plain down key afterwards moves to 3.
  FGrid->PressionarTecla(40, ssAlt);
  FGrid->PressionarTecla(38, ssAlt);
  EXPECT_EQ(FDados.RecNo(), 2);
  FGrid->PressionarTecla(40);
  EXPECT_EQ(FDados.RecNo(), 3);
}

TEST_F(DBGridTeclasTeste, TabPastTheLastCellGoesToTheNextRowThenLeavesTheGridAddingNoRow) {
  FDados.SetRecNo(2);
  FGrid->SetSelectedIndex(3);
  // Tab from the last column of row 2 goes to row 3 and lands on DESCRICAO. The grid has not
  // passed its end, since another row was there.
  FGrid->PressionarTecla(nTeclaTab);
  EXPECT_EQ(FDados.RecNo(), 3);
  EXPECT_EQ(FGrid->SelectedField()->FieldName(), QStringLiteral("DESCRICAO"));
  EXPECT_FALSE(FGrid->PassouDoFim());

  // A row typed at the end is saved by the Tab that leaves it.
  FGrid->Acrescentar();
  FGrid->Digitar(QStringLiteral("Guia COFINS"));
  FGrid->SetSelectedIndex(3);
  // Fills CANCELADO, column 3, so that the new row is ready to be saved.
  FGrid->Digitar(QStringLiteral("0"));
  // Tab past the last cell of the last row posts the typed row (four rows, Browse) and reports
  // PassouDoFim.
  FGrid->PressionarTecla(nTeclaTab);
  EXPECT_TRUE(FGrid->PassouDoFim());
  EXPECT_EQ(FDados.State(), TnDataSetState::Browse);
  EXPECT_EQ(FDados.RecordCount(), 4);
  EXPECT_EQ(FDados.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Guia COFINS"));
  // A further Tab leaves the grid without appending another row.
  FGrid->PressionarTecla(nTeclaTab);
  EXPECT_EQ(FDados.RecordCount(), 4);
  EXPECT_EQ(FDados.State(), TnDataSetState::Browse);
}

TEST_F(DBGridTeclasTeste, TextTypedOnACellThatTakesNoneStartsTheSearchWithIt) {
  QStringList pesquisas;
  // PesquisarDigitado returns true only when the typed text started the search through
  // OnPesquisar. That happens on a read-only field or a read-only grid; it does not happen on an
  // editable cell or when no handler is set.
  FGrid->OnPesquisar = [&](TnDBGridEh &, const QString &digitado) { pesquisas << digitado; };
  FGrid->SetSelectedIndex(1);
  EXPECT_FALSE(FGrid->PesquisarDigitado(QStringLiteral("G")));  // the description takes text
  FDados.FieldByName(QStringLiteral("DESCRICAO"))->Definicao().SetReadOnly(true);
  EXPECT_TRUE(FGrid->PesquisarDigitado(QStringLiteral("G")));
  FGrid->SetReadOnly(true);
  FGrid->SetSelectedIndex(2);
  EXPECT_TRUE(FGrid->PesquisarDigitado(QStringLiteral("1")));
  EXPECT_EQ(pesquisas, (QStringList{QStringLiteral("G"), QStringLiteral("1")}));
  FGrid->OnPesquisar = nullptr;
  EXPECT_FALSE(FGrid->PesquisarDigitado(QStringLiteral("G")));
}

}  // namespace
