/*
 * Keeps the state of a data grid over a TnClientDataSet, with no widget of its own: the columns
 * built from the dataset's fields, the selected column, and an in-place editor whose text reaches
 * the current field only on GravarEditor. SetDataSet registers the grid as the dataset's observer,
 * and Soltar or the destructor removes it. Through the notices (LinhaAlterada, Reiniciado,
 * CursorMovido, EstadoAlterado, DataSetDestruido) the grid drops stale editor text, the row-detail
 * panel and the clone cursor it uses for drawing. Keys, clicks and row operations save the editor
 * before they move the cursor, because moving it discards unsaved typing.
 */
#include "nDBGrid_U.h"

#include <QRegularExpression>

#include "nClientDataSet_U.h"
#include "nDefinicao_U.h"
#include "nDialogos_U.h"
#include "nEditorCampo_U.h"
#include "nException_U.h"
#include "nFrmVisual_U.h"
#include "nGuarda_U.h"

namespace {

constexpr int nTeclaInsert = 45;
constexpr int nTeclaDelete = 46;
constexpr int nTeclaCima = 38;
constexpr int nTeclaBaixo = 40;

// Null-safe, because the grid may have no dataset.
bool EmEdicao(const TnClientDataSet *dados) {
  return dados && (dados->State() == TnDataSetState::Edit || dados->State() == TnDataSetState::Insert);
}

}  // namespace

// The detail panel is a child of the grid and stays hidden until MostrarRowDetailPanel succeeds.
TnDBGridEh::TnDBGridEh(QObject *parent, const QString &nome)
    : QObject(parent), FPainelDetalhe(new TnPainel(this, QStringLiteral("pnlRowDetail"))) {
  setObjectName(nome);
  FPainelDetalhe->SetVisible(false);
}

// Unregistering here keeps the dataset from notifying a destroyed grid.
TnDBGridEh::~TnDBGridEh() { Soltar(); }

void TnDBGridEh::Soltar() {
  FClone.reset();
  FCloneValido = false;
  if (FDados) FDados->RemoverObservador(this);
  FDados = nullptr;
}

// The dataset is already going away, so the grid clears its pointer without calling
// RemoverObservador on it.
void TnDBGridEh::DataSetDestruido() {
  FClone.reset();
  FCloneValido = false;
  FDados = nullptr;
  FEditorAtivo = false;
  FDetalheVisivel = false;
}

// Setting the same dataset again is ignored. Columns are built only when the list is empty, so
// columns set up beforehand survive the switch.
void TnDBGridEh::SetDataSet(TnClientDataSet *dados) {
  if (dados == FDados) return;
  Soltar();
  FDados = dados;
  FEditorAtivo = false;
  FDetalheVisivel = false;
  if (!FDados) return;
  FDados->AdicionarObservador(this);
  if (FColunas.isEmpty()) CriarColunas();
}

// An empty list or "*" takes every visible field. Otherwise names are separated by ',' or ';' and
// unknown names are skipped: "Codigo; Nome,,Xyz" gives Codigo and Nome when Xyz is not a field.
// Calculated fields become read-only columns.
void TnDBGridEh::CriarColunas(const QString &atributos) {
  FColunas.clear();
  FEditorAtivo = false;
  if (FDados) {
    const QString lista = atributos.trimmed();
    QList<TnField *> campos;
    if (lista.isEmpty() || lista == QStringLiteral("*")) {
      for (int i = 0; i < FDados->FieldCount(); ++i)
        if (FDados->Fields(i)->Visible()) campos.append(FDados->Fields(i));
    } else {
      for (const QString &nome : lista.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (TnField *campo = FDados->FindField(nome.trimmed())) campos.append(campo);
    }
    for (TnField *campo : campos) {
      TnColunaGrid coluna;
      coluna.FieldName = campo->FieldName();
      coluna.Title = campo->DisplayLabel();
      coluna.Width = campo->DisplayWidth();
      coluna.Alignment = campo->Alignment();
      coluna.ReadOnly = campo->Calculado();
      coluna.BotaoEdicao = campo->Definicao().TipoControle() == TnTipoControle::ButtonEdit ||
                           campo->Definicao().TipoControle() == TnTipoControle::LookupEdit ||
                           static_cast<bool>(campo->Definicao().OnButtonClick);
      FColunas.append(coluna);
    }
  }
  // The selection is reset without saving, since the editor was already dropped above.
  FSelecionada = FColunas.isEmpty() ? -1 : 0;
}

TnColunaGrid *TnDBGridEh::Coluna(const QString &fieldName) {
  const int i = IndiceColuna(fieldName);
  return i < 0 ? nullptr : &FColunas[i];
}

// The match ignores case and trims the argument, so " codigo" finds the column "Codigo".
int TnDBGridEh::IndiceColuna(const QString &fieldName) const {
  for (int i = 0; i < FColunas.size(); ++i)
    if (FColunas[i].FieldName.compare(fieldName.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TnField *TnDBGridEh::CampoDaColuna(int coluna) const {
  if (!FDados || coluna < 0 || coluna >= FColunas.size()) return nullptr;
  return FDados->FindField(FColunas[coluna].FieldName);
}

// Out-of-range indexes are clamped: with 5 columns, 9 selects 4 and -2 selects 0. Every call is
// counted, including one that keeps the current column, so NovaLinha can tell that a handler chose
// a column.
void TnDBGridEh::SetSelectedIndex(int coluna) {
  if (FColunas.isEmpty()) {
    FSelecionada = -1;
    return;
  }
  coluna = std::clamp(coluna, 0, static_cast<int>(FColunas.size()) - 1);
  ++FEscolhasColuna;
  if (coluna == FSelecionada) return;
  // Typed text is saved before leaving the column; if saving throws, the selection stays where it
  // was.
  if (FEditorAtivo) GravarEditor();
  FSelecionada = coluna;
}

bool TnDBGridEh::SetSelectedField(const TnField *campo) {
  if (!campo) return false;
  const int i = IndiceColuna(campo->FieldName());
  if (i < 0) return false;
  SetSelectedIndex(i);
  return true;
}

// Each layer can refuse editing: the grid, the dataset's state, the column, the field and the
// field's definition.
bool TnDBGridEh::ColunaEditavel(int coluna) const {
  if (FReadOnly || !FDados || !FDados->Active() || coluna < 0 || coluna >= FColunas.size()) return false;
  const TnColunaGrid &c = FColunas[coluna];
  if (!c.Visible || c.ReadOnly) return false;
  const TnField *campo = CampoDaColuna(coluna);
  if (!campo || campo->ReadOnly() || campo->Calculado()) return false;
  return campo->Definicao().Enabled() && !campo->Definicao().ReadOnly();
}

// Looks first for an editable column that the register does not fill (nPreenchidoPeloCadastro),
// then for one it does not number (nNumeradoPeloCadastro), then takes the first editable column;
// -1 when there is none. CampoDaColuna is non-null here because ColunaEditavel already checked it.
int TnDBGridEh::PrimeiraColunaAPreencher() const {
  for (auto *preenchido : {nPreenchidoPeloCadastro, nNumeradoPeloCadastro})
    for (int i = 0; i < FColunas.size(); ++i)
      if (ColunaEditavel(i) && !preenchido(*CampoDaColuna(i))) return i;
  return ProximaColunaEditavel(-1, 1);
}

void TnDBGridEh::SetFonte(const QString &nome, int tamanho) {
  FFonte = nome;
  FTamanhoFonte = tamanho;
}

TnFrmVisual *TnDBGridEh::Form() const {
  for (QObject *p = parent(); p; p = p->parent())
    if (auto *form = dynamic_cast<TnFrmVisual *>(p)) return form;
  return nullptr;
}

// Without a form, focus is only the flag that SetFocus sets.
bool TnDBGridEh::Focado() const {
  if (TnFrmVisual *form = Form()) return form->Foco() == this;
  return FFocadoSemForm;
}

// Refuses when the grid, or any panel above it, is hidden or disabled.
bool TnDBGridEh::SetFocus() {
  if (!FVisible || !FEnabled) return false;
  for (QObject *p = parent(); p; p = p->parent())
    if (auto *painel = dynamic_cast<TnPainel *>(p); painel && !painel->Visible()) return false;
  if (TnFrmVisual *form = Form())
    form->SetFoco(this);
  else
    FFocadoSemForm = true;
  return true;
}

// --- in-place editor

QString TnDBGridEh::TextoEditor() const {
  // While the editor is active, its text wins over the stored value.
  if (FEditorAtivo) return FTextoEditor;
  const TnField *campo = SelectedField();
  return campo ? campo->Text() : QString();
}

// Only stores the text; the dataset sees nothing until GravarEditor.
bool TnDBGridEh::Digitar(const QString &texto) {
  if (!ColunaEditavel(FSelecionada)) return false;
  FTextoEditor = texto;
  FEditorAtivo = true;
  return true;
}

void TnDBGridEh::GravarEditor() {
  if (!FEditorAtivo) return;
  TnField *campo = SelectedField();
  if (!campo || !FDados) {
    FEditorAtivo = false;
    return;
  }
  // The flag stops LinhaAlterada from overwriting the typed text with the field's own value, and
  // stops EstadoAlterado from dropping the editor while Edit changes the state. If SetText throws,
  // the editor stays active, so the user's text remains for correction.
  FGravandoEditor = true;
  try {
    if (!EmEdicao(FDados)) {
      try {
        FDados->Edit();
      } catch (...) {
        // The row refused to go into edit: what was typed has nowhere to
        // go, and trying it again would only repeat the refusal.
        FEditorAtivo = false;
        throw;
      }
    }
    campo->SetText(FTextoEditor);
  } catch (...) {
    FGravandoEditor = false;
    throw;
  }
  FGravandoEditor = false;
  FEditorAtivo = false;
  // The definition's Change runs only after the value was stored without error.
  campo->Definicao().Change();
}

void TnDBGridEh::DescartarEditor() { FEditorAtivo = false; }

// --- dataset notices

void TnDBGridEh::LinhaAlterada(int) {
  // Any row change makes the clone cursor stale for drawing.
  FCloneValido = false;
  // A handler that sets the current field while the user types in it shows
  // its value in the editor, as a data-aware editor does.
  if (FEditorAtivo && !FGravandoEditor)
    if (const TnField *campo = SelectedField()) FTextoEditor = campo->Text();
}

// After a reset of the rows, typed text, the clone and the panel's row no longer apply.
void TnDBGridEh::Reiniciado() {
  FCloneValido = false;
  FEditorAtivo = false;
  FDetalheVisivel = false;
  FPainelDetalhe->SetVisible(false);
}

// Moving the cursor drops typing without saving it, which is why the grid's own moves call
// GravarEditor first. The panel hides once the cursor leaves the row it was shown for:
// FLinhaDetalhe is 0-based, so row 2 matches RecNo 3.
void TnDBGridEh::CursorMovido() {
  FEditorAtivo = false;
  if (FDetalheVisivel && FDados && FDados->RecNo() - 1 != FLinhaDetalhe) {
    FDetalheVisivel = false;
    FPainelDetalhe->SetVisible(false);
  }
}

// Leaving edit or insert (Post, Cancel) ends the editor, unless the state change comes from
// GravarEditor itself.
void TnDBGridEh::EstadoAlterado() {
  FCloneValido = false;
  if (FDados && !EmEdicao(FDados) && !FGravandoEditor) FEditorAtivo = false;
}

// --- input

int TnDBGridEh::PressionarTecla(int key, TShiftState shift) {
  // FPassouDoFim reports only this key. OnKeyDown may set the key to 0 to suppress the default
  // handling; the result is the resulting key, or 0 when the protected run fails.
  FPassouDoFim = false;
  int tecla = key;
  const bool ok = nExecutarProtegido([&] {
    if (OnKeyDown) OnKeyDown(*this, tecla, shift);
    if (tecla != 0) TeclaPadrao(tecla, shift);
  });
  return ok ? tecla : 0;
}

// Scans from the column next to `depois` in direction `passo`; (-1, 1) scans from column 0.
int TnDBGridEh::ProximaColunaEditavel(int depois, int passo) const {
  for (int i = depois + passo; i >= 0 && i < FColunas.size(); i += passo)
    if (ColunaEditavel(i)) return i;
  return -1;
}

void TnDBGridEh::TeclaPadrao(int &key, TShiftState shift) {
  if (!FDados || !FDados->Active()) return;
  const bool ctrl = shift.testFlag(ssCtrl);
  const bool mudanca = shift.testFlag(ssShift);
  switch (key) {
    // Ctrl+Enter leaves the editor unsaved.
    case nTeclaEnter:
      if (!ctrl) GravarEditor();
      break;
    case nTeclaTab:
      GravarEditor();
      if (mudanca) {
        const int anterior = ProximaColunaEditavel(FSelecionada, -1);
        if (anterior >= 0) SetSelectedIndex(anterior);
      } else if (const int proxima = ProximaColunaEditavel(FSelecionada, 1); proxima >= 0) {
        SetSelectedIndex(proxima);
      } else {
        // Past the row's last editable cell the row is saved; the next row
        // follows, and after the last one the form's next control: no empty
        // row is added.
        if (EmEdicao(FDados)) FDados->Post();
        // A row before the last one moves on: at RecNo 3 of 5, Next goes to 4 and the first column
        // to fill is selected. On the last row only FPassouDoFim is set.
        if (FDados->RecNo() < FDados->RecordCount()) {
          FDados->Next();
          if (const int primeira = PrimeiraColunaAPreencher(); primeira >= 0) SetSelectedIndex(primeira);
        } else {
          FPassouDoFim = true;
        }
      }
      break;
    // The first Esc drops the typing; a second Esc cancels the row's edit.
    case nTeclaEsc:
      if (FEditorAtivo)
        DescartarEditor();
      else
        FDados->Cancel();
      break;
    case nTeclaCima:
    case nTeclaBaixo:
      // Alt with an arrow opens a cell's list; it never moves the row.
      if (shift.testFlag(ssAlt)) break;
      GravarEditor();
      if (key == nTeclaCima)
        FDados->Prior();
      else
        FDados->Next();
      break;
    // Only a bare Insert key inserts, and only Ctrl+Delete deletes.
    case nTeclaInsert:
      if (!ctrl && !mudanca) Inserir();
      break;
    case nTeclaDelete:
      if (ctrl) Excluir();
      break;
    default:
      break;
  }
}

bool TnDBGridEh::DblClick() {
  if (!OnDblClick) return false;
  // A copy of the handler is called, so it stays alive even if the handler replaces OnDblClick.
  const TnEventoNotify handler = OnDblClick;
  return nExecutarProtegido([&] { handler(this); });
}

// A title-click handler replaces the default sort by the column's field, which applies only when
// FOrdenar is set.
bool TnDBGridEh::TitleClick(int coluna) {
  if (coluna < 0 || coluna >= FColunas.size()) return false;
  return nExecutarProtegido([&] {
    if (OnTitleClick) {
      OnTitleClick(*this, FColunas[coluna]);
    } else if (FOrdenar && FDados && FDados->Active()) {
      FDados->SetIndexFieldNames(FColunas[coluna].FieldName);
    }
  });
}

bool TnDBGridEh::EditButtonClick() {
  TnField *campo = SelectedField();
  // The grid's handler takes precedence over the field definition's button handler.
  if (!OnEditButtonClick && !(campo && campo->Definicao().OnButtonClick)) return false;
  return nExecutarProtegido([&] {
    if (OnEditButtonClick) {
      const TnEventoNotify handler = OnEditButtonClick;
      handler(this);
    } else {
      campo->Definicao().ButtonClick();
    }
  });
}

// `linha` is 0-based. The editor is saved and the record moved only when another row is clicked.
bool TnDBGridEh::ClicarCelula(int linha, int coluna) {
  if (!FDados || !FDados->Active()) return false;
  return nExecutarProtegido([&] {
    if (linha + 1 != FDados->RecNo()) {
      GravarEditor();
      FDados->SetRecNo(linha + 1);
    }
    SetSelectedIndex(coluna);
    SetFocus();
  });
}

// Typing goes to the search only over a column that cannot take it. The result is true even when
// the handler fails.
bool TnDBGridEh::PesquisarDigitado(const QString &texto) {
  if (!OnPesquisar || texto.isEmpty() || !FDados || !FDados->Active() || ColunaEditavel(FSelecionada)) return false;
  const auto pesquisar = OnPesquisar;
  nExecutarProtegido([&] { pesquisar(*this, texto); });
  return true;
}

// --- drawing

TnClientDataSet *TnDBGridEh::CursorNaLinha(int linha) {
  // Rows other than the edited one are read from a clone cursor, rebuilt only after a notice
  // invalidates it, so drawing never moves the dataset's own cursor.
  if (!FDados || !FDados->Active()) return nullptr;
  // The row being edited shows its typed values, which only the dataset has.
  if (FDados->State() == TnDataSetState::Insert && linha == FDados->PosicaoInsercao()) return FDados;
  if (FDados->State() == TnDataSetState::Edit && linha == FDados->RecNo() - 1) return FDados;
  if (!FClone || !FCloneValido) {
    if (!FClone) FClone = std::make_unique<TnClientDataSet>();
    FClone->CloneCursor(FDados, false);
    FCloneValido = true;
  }
  if (linha < 0 || linha >= FClone->RecordCount()) return nullptr;
  FClone->SetRecNo(linha + 1);
  return FClone.get();
}

TnDesenhoCelula TnDBGridEh::DesenharCelula(int linha, int coluna) {
  TnDesenhoCelula celula;
  celula.Linha = linha;
  celula.Coluna = coluna;
  if (coluna < 0 || coluna >= FColunas.size()) return celula;
  celula.Column = &FColunas[coluna];
  celula.Dados = CursorNaLinha(linha);
  if (!celula.Dados) return celula;
  celula.Campo = celula.Dados->FindField(FColunas[coluna].FieldName);
  celula.Texto = celula.Campo ? celula.Campo->DisplayText() : QString();
  // While inserting, the current row is the insertion position rather than RecNo - 1.
  const bool linhaAtual =
      FDados->State() == TnDataSetState::Insert ? linha == FDados->PosicaoInsercao() : linha == FDados->RecNo() - 1;
  celula.Selecionada = linhaAtual && (FLinhaInteira || coluna == FSelecionada);
  celula.GridFocado = Focado();
  if (OnDrawColumnCell) {
    try {
      OnDrawColumnCell(*this, celula);
    } catch (...) {
      // A drawing handler that fails must not stop the painting of the grid:
      // the cell is drawn plainly.
      celula.CorFonte = nCorPadrao;
      DefaultDrawColumnCell(celula);
    }
  } else {
    DefaultDrawColumnCell(celula);
  }
  return celula;
}

void TnDBGridEh::DefaultDrawColumnCell(TnDesenhoCelula &celula) const { celula.Desenhada = true; }

// --- row-detail panel

void TnDBGridEh::SetRowDetailPanelAtivo(bool valor) {
  FDetalheAtivo = valor;
  if (!valor) OcultarRowDetailPanel();
}

// OnRowDetailPanelShow can veto the panel by clearing `podeMostrar`; a handler that fails also
// keeps the panel hidden.
bool TnDBGridEh::MostrarRowDetailPanel() {
  if (!FDetalheAtivo || !FDados || !FDados->Active() || FDados->IsEmpty()) return false;
  bool podeMostrar = true;
  const bool ok = nExecutarProtegido([&] {
    if (OnRowDetailPanelShow) OnRowDetailPanelShow(*this, podeMostrar);
  });
  if (!ok || !podeMostrar) return false;
  FLinhaDetalhe = FDados->RecNo() - 1;
  FDetalheVisivel = true;
  FPainelDetalhe->SetVisible(true);
  return true;
}

// The hide handler runs only when the panel was actually visible.
void TnDBGridEh::OcultarRowDetailPanel() {
  if (!FDetalheVisivel) return;
  FDetalheVisivel = false;
  FPainelDetalhe->SetVisible(false);
  if (OnRowDetailPanelHide) nExecutarProtegido([&] { OnRowDetailPanelHide(*this); });
}

// --- footer

TnDecimal TnDBGridEh::Soma(const QString &nomeCampo) const {
  // Adds the field over every stored row, skipping nulls and parsing each value with
  // TnDecimal::DoTexto. It throws on an unknown field or a non-numeric value; an inactive dataset
  // gives a default TnDecimal.
  if (!FDados || !FDados->Active()) return TnDecimal();
  const int indice = FDados->IndexOfField(nomeCampo);
  if (indice < 0) throw Exception(QStringLiteral("Campo '%1' não encontrado.").arg(nomeCampo));
  TnDecimal soma;
  for (int linha = 0; linha < FDados->RecordCount(); ++linha) {
    const QVariant valor = FDados->Linha(linha).value(indice);
    if (valor.isNull()) continue;
    const auto parcela = TnDecimal::DoTexto(valor.toString());
    if (!parcela) throw Exception(QStringLiteral("O campo '%1' não é numérico.").arg(nomeCampo));
    soma = soma + *parcela;
  }
  return soma;
}

// --- popup menu

TnActionForm *TnDBGridEh::CriarItemPopup(const QString &caption, int imageIndex, const QString &shortCut,
                                         TnEventoNotify onClick) {
  // The item is a child of the grid, and ItensPopup finds it from there; its name comes from the
  // count of action children.
  auto *item = new TnActionForm(this);
  item->SetName(QStringLiteral("mi") + QString::number(ItensPopup().size()));
  item->SetCaption(caption);
  item->SetImageIndex(imageIndex);
  item->SetShortCut(shortCut);
  item->OnExecute = std::move(onClick);
  return item;
}

QList<TnActionForm *> TnDBGridEh::ItensPopup() const {
  QList<TnActionForm *> itens;
  for (QObject *filho : children())
    if (auto *item = dynamic_cast<TnActionForm *>(filho)) itens.append(item);
  return itens;
}

// Runs the first item whose caption matches ignoring case and returns Execute's result; false when
// none matches.
bool TnDBGridEh::ClicarItemPopup(const QString &caption) {
  for (TnActionForm *item : ItensPopup())
    if (item->Caption().compare(caption, Qt::CaseInsensitive) == 0) return item->Execute();
  return false;
}

// --- row operations

bool TnDBGridEh::Inserir() { return NovaLinha(false); }

bool TnDBGridEh::Acrescentar() { return NovaLinha(true); }

bool TnDBGridEh::NovaLinha(bool noFim) {
  if (FReadOnly || !FDados || !FDados->Active()) return false;
  GravarEditor();
  // A change in this counter during Append or Insert means AfterInsert chose a column itself.
  const int escolhas = FEscolhasColuna;
  if (noFim)
    FDados->Append();
  else
    FDados->Insert();
  // A column the dataset's AfterInsert chose (SetSelectedField) stays chosen.
  if (FEscolhasColuna != escolhas) return true;
  const int primeira = PrimeiraColunaAPreencher();
  // Assigned directly, because the editor was already saved above.
  if (primeira >= 0) FSelecionada = primeira;
  return true;
}

bool TnDBGridEh::Excluir() {
  if (FReadOnly || !FDados || !FDados->Active() || FDados->IsEmpty()) return false;
  // Asks only when FConfirmaExclusao is set; any answer but 0 keeps the row.
  if (FConfirmaExclusao && nMessageDlg(QStringLiteral("Confirma a exclusão do registro?"), TMsgDlgType::mtConfirmation,
                                       nBotoesSimNao()) != 0)
    return false;
  FEditorAtivo = false;
  FDados->Delete();
  return true;
}

// ---------------------------------------------------------------------------

void SetarFocoColunaGrid(TnDBGridEh *grid, int indiceColuna, bool proximaLinha) {
  // Looks for the first editable column after `indiceColuna` (negative values start at 0). When
  // none is left and `proximaLinha` is set, it moves to the next row, or appends one when on the
  // last row or inserting, unless the grid is read-only.
  if (!grid) return;
  for (int i = std::max(indiceColuna, -1) + 1; i < grid->ColumnCount(); ++i) {
    if (grid->ColunaEditavel(i)) {
      grid->SetSelectedIndex(i);
      grid->SetFocus();
      return;
    }
  }
  TnClientDataSet *dados = grid->DataSet();
  if (!proximaLinha || !dados || !dados->Active()) return;
  grid->GravarEditor();
  const bool eraUltima = dados->RecNo() >= dados->RecordCount() || dados->State() == TnDataSetState::Insert;
  if (eraUltima) {
    if (grid->ReadOnly()) return;
    dados->Append();
  } else {
    dados->Next();
  }
  if (const int primeira = grid->PrimeiraColunaAPreencher(); primeira >= 0) grid->SetSelectedIndex(primeira);
  grid->SetFocus();
}
