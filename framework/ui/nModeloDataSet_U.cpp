/*
 * Presents a TnClientDataSet as a Qt table model, either with the dataset's visible fields as
 * columns or through a TnDBGridEh whose columns, editability and drawing callback it uses. It
 * registers as the dataset's observer and turns the dataset's notices into Qt's begin/end insert,
 * remove and reset calls, keeping its own row count and the place of a row being inserted, which
 * takes one extra model row. Rows other than the one being edited are read through a cloned
 * cursor, rebuilt lazily whenever FCloneValido is cleared. A value setData could not store is kept
 * for its cell and shown instead of the stored one until a cursor move, a return to browsing,
 * removed rows, a reset or revert clears it.
 */
#include "nModeloDataSet_U.h"

#include <QColor>
#include <QFont>

#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDefinicao_U.h"
#include "nField_U.h"
#include "nGuarda_U.h"

namespace {

// Left, and any value the switch does not name, fall to left alignment; every case is centred
// vertically.
Qt::Alignment nAlinhamentoQt(TnAlignment alinhamento) {
  switch (alinhamento) {
    case TnAlignment::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case TnAlignment::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case TnAlignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant nCorQt(TnCor cor) {
  // nCorPadrao gives an empty variant, so the view keeps its style's colour; any other value is
  // made opaque by setting the alpha byte, so 0x0000FF becomes opaque blue.
  if (cor == nCorPadrao) return {};
  return QColor(QRgb(cor | 0xFF000000u));
}

// Only Edit and Insert count; setData calls Edit for any other state.
bool nEmEdicao(const TnClientDataSet *dados) {
  return dados->State() == TnDataSetState::Edit || dados->State() == TnDataSetState::Insert;
}

}  // namespace

TnModeloDataSet::TnModeloDataSet(TnClientDataSet *dados, QObject *parent) : QAbstractTableModel(parent), FDados(dados) {
  Ligar();
}

// A null grid leaves the model with no dataset, so it has no rows and data gives nothing.
TnModeloDataSet::TnModeloDataSet(TnDBGridEh *grid, QObject *parent)
    : QAbstractTableModel(parent), FDados(grid ? grid->DataSet() : nullptr), FGrid(grid) {
  Ligar();
}

TnModeloDataSet::~TnModeloDataSet() { Soltar(); }

void TnModeloDataSet::Ligar() {
  FCampos.clear();
  if (!FDados) return;
  FDados->AdicionarObservador(this);
  // With a grid the columns come from the grid itself, so no field list is kept.
  if (!FGrid)
    for (int i = 0; i < FDados->FieldCount(); ++i)
      if (FDados->Fields(i)->Visible()) FCampos.append(i);
  // An inactive dataset shows no rows.
  FContagem = FDados->Active() ? FDados->RecordCount() : 0;
  // The row being inserted is clamped into 0..FContagem: a position of 12 with 10 records puts it
  // at row 10, after the last; -1 means no such row.
  FLinhaInsercao = FDados->State() == TnDataSetState::Insert ? qBound(0, FDados->PosicaoInsercao(), FContagem) : -1;
}

void TnModeloDataSet::Soltar() {
  // Called by the destructor and RecriarColunas; nothing to drop once the dataset is gone.
  if (FDados) FDados->RemoverObservador(this);
}

// A full reset: the observer is registered again, the columns and count read anew, and the clone
// and the refused text dropped.
void TnModeloDataSet::RecriarColunas() {
  beginResetModel();
  Soltar();
  Ligar();
  FCloneValido = false;
  FRecusaLinha = FRecusaColuna = -1;
  endResetModel();
}

// --- shape

int TnModeloDataSet::rowCount(const QModelIndex &parent) const {
  if (parent.isValid()) return 0;
  // One more row than the dataset has while a row is being inserted.
  return FContagem + (FLinhaInsercao >= 0 ? 1 : 0);
}

int TnModeloDataSet::columnCount(const QModelIndex &parent) const {
  if (parent.isValid()) return 0;
  if (FGrid) return FGrid->ColumnCount();
  return static_cast<int>(FCampos.size());
}

TnField *TnModeloDataSet::Campo(int coluna) const {
  if (FGrid) return FGrid->CampoDaColuna(coluna);
  if (!FDados || coluna < 0 || coluna >= FCampos.size()) return nullptr;
  // Without a grid the model column maps through FCampos to a dataset field index.
  return FDados->Fields(FCampos.at(coluna));
}

bool TnModeloDataSet::ColunaVisivel(int coluna) const {
  if (FGrid) return coluna >= 0 && coluna < FGrid->ColumnCount() && FGrid->Columns().at(coluna).Visible;
  return coluna >= 0 && coluna < FCampos.size();
}

int TnModeloDataSet::LarguraCaracteres(int coluna) const {
  if (FGrid && coluna >= 0 && coluna < FGrid->ColumnCount() && FGrid->Columns().at(coluna).Width > 0)
    return FGrid->Columns().at(coluna).Width;
  const TnField *campo = Campo(coluna);
  // Without a grid width or field the column is taken as 10 characters.
  return campo ? campo->DisplayWidth() : 10;
}

// Model rows hold the view's rows with the row being inserted placed where
// the dataset shows it: -2 names that row, others are view rows.
int TnModeloDataSet::LinhaDaVisao(int linhaModelo) const {
  // With the inserted row at 3, model rows 0 to 2 are view rows 0 to 2, row 3 gives -2 and row 4
  // is view row 3.
  if (FLinhaInsercao < 0 || linhaModelo < FLinhaInsercao) return linhaModelo;
  if (linhaModelo == FLinhaInsercao) return -2;
  return linhaModelo - 1;
}

int TnModeloDataSet::LinhaAtual() const {
  if (!FDados || !FDados->Active()) return -1;
  if (FLinhaInsercao >= 0) return FLinhaInsercao;
  // While the dataset's controls are off, its cursor walks rows the views
  // were not told of: they keep the row they last showed as current (a
  // cell drawn as selected there, never on a row the view does not
  // highlight).
  if (FDados->ControlsDisabled()) return FLinhaMostrada < FContagem ? FLinhaMostrada : -1;
  // RecNo counts from 1; a number outside the view's rows gives no current row.
  const int linha = FDados->RecNo() - 1;
  FLinhaMostrada = linha >= 0 && linha < FContagem ? linha : -1;
  return FLinhaMostrada;
}

TnClientDataSet *TnModeloDataSet::CursorNaLinha(int linhaModelo) const {
  if (!FDados || !FDados->Active()) return nullptr;
  const int linha = LinhaDaVisao(linhaModelo);
  // The row being edited shows its typed values, which only the dataset has.
  if (linha == -2) return FDados;
  // The record in edit is read from the dataset, where its typed values are.
  if (FDados->State() == TnDataSetState::Edit && linha == FDados->RecNo() - 1) return FDados;
  // The clone is made once and re-pointed at the dataset only after a notice cleared FCloneValido.
  if (!FClone || !FCloneValido) {
    if (!FClone) FClone = std::make_unique<TnClientDataSet>();
    FClone->CloneCursor(FDados, false);
    FCloneValido = true;
  }
  // The clone's fields are its own: give them the texts the user sees, as
  // the module has them now (it may bind them after the view was drawn).
  for (int i = 0; i < FDados->FieldCount() && i < FClone->FieldCount(); ++i) {
    FClone->Fields(i)->OnGetText = FDados->Fields(i)->OnGetText;
    FClone->Fields(i)->SetDisplayFormat(FDados->Fields(i)->DisplayFormat());
  }
  // A row outside the clone gives null, and data then has nothing for it.
  if (linha < 0 || linha >= FClone->RecordCount()) return nullptr;
  // Only the clone moves, so reading a row for drawing leaves the dataset's cursor where the user
  // put it.
  FClone->SetRecNo(linha + 1);
  return FClone.get();
}

TnDesenhoCelula TnModeloDataSet::Celula(int linha, int coluna) const {
  // Drawn here rather than by the grid's DesenharCelula: the grid's cursor
  // over other rows has fields without the texts' handlers, and it cannot
  // name the view row sitting where a row is being inserted. The grid's
  // callback runs the same way.
  TnDesenhoCelula celula;
  celula.Linha = linha;
  celula.Coluna = coluna;
  // The grid column is handed over only for an in-range column.
  if (FGrid && coluna >= 0 && coluna < FGrid->ColumnCount()) celula.Column = &FGrid->Columns()[coluna];
  celula.Dados = CursorNaLinha(linha);
  if (!celula.Dados) return celula;
  TnField *campo = Campo(coluna);
  // Found by name in the row's cursor, because the clone's fields are other objects than the
  // model's.
  celula.Campo = campo ? celula.Dados->FindField(campo->FieldName()) : nullptr;
  celula.Texto = celula.Campo ? celula.Campo->DisplayText() : QString();
  if (FGrid) {
    // Selected when the row is current and either whole rows are selected or this is the grid's
    // selected column.
    celula.Selecionada = linha == LinhaAtual() && (FGrid->LinhaInteira() || coluna == FGrid->SelectedIndex());
    celula.GridFocado = FGrid->Focado();
    if (FGrid->OnDrawColumnCell) {
      // A throwing callback does not escape the painting: the cell falls back to the default
      // drawing with the font colour reset.
      try {
        FGrid->OnDrawColumnCell(*FGrid, celula);
      } catch (...) {
        celula.CorFonte = nCorPadrao;
        FGrid->DefaultDrawColumnCell(celula);
      }
      return celula;
    }
    // Without a grid the cell carries only its text.
    FGrid->DefaultDrawColumnCell(celula);
  }
  return celula;
}

bool TnModeloDataSet::TemTextoRecusado(int linha, int coluna) const {
  return linha == FRecusaLinha && coluna == FRecusaColuna;
}

// Drops the refused value and repaints its row so the stored value shows again.
void TnModeloDataSet::revert() {
  const int linha = FRecusaLinha;
  FRecusaLinha = FRecusaColuna = -1;
  FRecusaTexto.clear();
  if (linha >= 0 && linha < rowCount() && columnCount() > 0)
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

// --- data

QVariant TnModeloDataSet::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || !FDados || !FDados->Active()) return {};
  const int linha = index.row();
  const int coluna = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      // A refused value is shown and edited as typed, so the user can correct it.
      if (TemTextoRecusado(linha, coluna)) return FRecusaTexto;
      return Celula(linha, coluna).Texto;
    }
    case Qt::EditRole: {
      if (TemTextoRecusado(linha, coluna)) return FRecusaTexto;
      TnClientDataSet *cursor = CursorNaLinha(linha);
      const TnField *campo = Campo(coluna);
      if (!cursor || !campo) return QString();
      const TnField *naLinha = cursor->FindField(campo->FieldName());
      // Editing starts from the field's Text, while the cell shows its DisplayText.
      return naLinha ? naLinha->Text() : QString();
    }
    case Qt::ForegroundRole:
      return nCorQt(Celula(linha, coluna).CorFonte);
    case Qt::BackgroundRole:
      return nCorQt(Celula(linha, coluna).CorFundo);
    case Qt::FontRole: {
      // Only bold is set; other rows keep the view's font.
      if (!Celula(linha, coluna).Negrito) return {};
      QFont fonte;
      fonte.setBold(true);
      return fonte;
    }
    case Qt::TextAlignmentRole: {
      // The grid column's alignment wins when the column is in range, else the field's.
      if (FGrid && coluna < FGrid->ColumnCount())
        return QVariant::fromValue(nAlinhamentoQt(FGrid->Columns().at(coluna).Alignment));
      const TnField *campo = Campo(coluna);
      return QVariant::fromValue(nAlinhamentoQt(campo ? campo->Alignment() : TnAlignment::Left));
    }
    case Qt::ToolTipRole: {
      const TnField *campo = Campo(coluna);
      if (campo && !campo->Definicao().Hint().isEmpty()) return campo->Definicao().Hint();
      return {};
    }
    default:
      return {};
  }
}

QVariant TnModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) {
    // The vertical header marks the row being inserted with "*".
    if (role == Qt::DisplayRole && section == FLinhaInsercao) return QStringLiteral("*");
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) {
    if (FGrid && section >= 0 && section < FGrid->ColumnCount() && !FGrid->Columns().at(section).Title.isEmpty())
      return FGrid->Columns().at(section).Title;
    const TnField *campo = Campo(section);
    return campo ? campo->DisplayLabel() : QVariant();
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  return {};
}

Qt::ItemFlags TnModeloDataSet::flags(const QModelIndex &index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags resultado = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  bool editavel = false;
  if (FGrid) {
    editavel = FGrid->ColunaEditavel(index.column());
  } else if (const TnField *campo = Campo(index.column())) {
    // Without a grid a cell is editable only when the dataset is active, the field is neither
    // read-only nor calculated, and its definition is enabled and not read-only.
    editavel = FDados->Active() && !campo->ReadOnly() && !campo->Calculado() && campo->Definicao().Enabled() &&
               !campo->Definicao().ReadOnly();
  }
  if (editavel) resultado |= Qt::ItemIsEditable;
  return resultado;
}

bool TnModeloDataSet::setData(const QModelIndex &index, const QVariant &value, int role) {
  // Only an edit-role value for an editable cell is taken.
  if (!FDados || role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
  const int linha = index.row();
  const int coluna = index.column();
  const QString texto = value.toString();
  bool escrito = false;
  const bool ok = nExecutarProtegido([&] {
    // A view row other than the current one makes the dataset move there first, saving the grid's
    // editor before leaving; the inserted row (-2) needs no move.
    const int visao = LinhaDaVisao(linha);
    if (visao >= 0 && visao != FDados->RecNo() - 1) {
      if (FGrid) FGrid->GravarEditor();
      FDados->SetRecNo(visao + 1);
    }
    if (FGrid) {
      FGrid->SetSelectedIndex(coluna);
      // A text the grid's editor does not take stops here: nothing is written and the call reports
      // false, with nothing kept to show again.
      if (!FGrid->Digitar(texto)) return;
      FGrid->GravarEditor();
    } else {
      TnField *campo = Campo(coluna);
      if (!nEmEdicao(FDados)) FDados->Edit();
      campo->SetText(texto);
      // The definition hears of the change after the text is set.
      campo->Definicao().Change();
    }
    escrito = true;
  });
  // The row may have moved in the view (an indexed post); find it again.
  const int linhaAgora = ok ? -1 : (LinhaAtual() >= 0 ? LinhaAtual() : linha);
  const int anterior = FRecusaLinha;
  // A refused value keeps what was typed for the user to correct; a row that
  // would not go into edit at all (left browsing) took nothing: its cell
  // shows the stored value again.
  if (ok || FDados->State() == TnDataSetState::Browse) {
    FRecusaLinha = FRecusaColuna = -1;
    FRecusaTexto.clear();
  } else {
    FRecusaLinha = linhaAgora;
    FRecusaColuna = coluna;
    FRecusaTexto = texto;
  }
  // Both the row that lost a refused value and the one that got it are repainted.
  if (anterior >= 0 && anterior < rowCount()) emit dataChanged(this->index(anterior, 0), this->index(anterior, columnCount() - 1));
  if (FRecusaLinha >= 0 && FRecusaLinha < rowCount())
    emit dataChanged(this->index(FRecusaLinha, 0), this->index(FRecusaLinha, columnCount() - 1));
  // True only when no exception was raised and the value was written.
  return ok && escrito;
}

// --- dataset notices

void TnModeloDataSet::RetirarInsercao() {
  if (FLinhaInsercao < 0) return;
  // The extra row leaves as a removal of its own.
  beginRemoveRows(QModelIndex(), FLinhaInsercao, FLinhaInsercao);
  FLinhaInsercao = -1;
  endRemoveRows();
}

void TnModeloDataSet::AcertarInsercao() {
  // Moving the inserted row is done as a removal followed by an insertion at the new place.
  const int desejada = FDados && FDados->State() == TnDataSetState::Insert
                           ? qBound(0, FDados->PosicaoInsercao(), FContagem)
                           : -1;
  if (desejada == FLinhaInsercao) return;
  RetirarInsercao();
  if (desejada < 0) return;
  beginInsertRows(QModelIndex(), desejada, desejada);
  FLinhaInsercao = desejada;
  endInsertRows();
}

void TnModeloDataSet::TodasAlteradas() {
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TnModeloDataSet::AntesInserirLinhas(int primeira, int ultima) {
  // The extra row is taken out first, so the range given refers to the dataset's own rows.
  RetirarInsercao();
  beginInsertRows(QModelIndex(), primeira, ultima);
}

void TnModeloDataSet::LinhasInseridas(int primeira, int ultima) {
  // The count grows by the range's length: rows 4 to 6 add 3.
  FContagem += ultima - primeira + 1;
  FCloneValido = false;
  endInsertRows();
}

void TnModeloDataSet::AntesRemoverLinhas(int primeira, int ultima) {
  RetirarInsercao();
  // FRemovendo marks the span between the begin and end of a removal.
  FRemovendo = true;
  beginRemoveRows(QModelIndex(), primeira, ultima);
}

void TnModeloDataSet::LinhasRemovidas(int primeira, int ultima) {
  FContagem -= ultima - primeira + 1;
  FCloneValido = false;
  FRecusaLinha = FRecusaColuna = -1;
  endRemoveRows();
  FRemovendo = false;
}

void TnModeloDataSet::LinhaAlterada(int linha) {
  FCloneValido = false;
  int modelo = linha;
  // A negative row names the row being inserted; rows at or after it sit one lower, so with the
  // inserted row at 2, view row 5 is model row 6.
  if (linha < 0)
    modelo = FLinhaInsercao;
  else if (FLinhaInsercao >= 0 && linha >= FLinhaInsercao)
    modelo = linha + 1;
  if (modelo >= 0 && modelo < rowCount() && columnCount() > 0)
    emit dataChanged(index(modelo, 0), index(modelo, columnCount() - 1));
}

void TnModeloDataSet::AntesReiniciar() {
  FReiniciando = true;
  beginResetModel();
}

void TnModeloDataSet::Reiniciado() {
  // A restart that came without AntesReiniciar still gets a begin, so begin and end reset always
  // pair.
  if (!FReiniciando) beginResetModel();
  FReiniciando = false;
  // The fields may have been made again: read the columns anew.
  FCampos.clear();
  if (!FGrid)
    for (int i = 0; i < FDados->FieldCount(); ++i)
      if (FDados->Fields(i)->Visible()) FCampos.append(i);
  FContagem = FDados->Active() ? FDados->RecordCount() : 0;
  FLinhaInsercao = FDados->State() == TnDataSetState::Insert ? qBound(0, FDados->PosicaoInsercao(), FContagem) : -1;
  FCloneValido = false;
  FRecusaLinha = FRecusaColuna = -1;
  endResetModel();
  if (OnCursorMovido) OnCursorMovido();
}

void TnModeloDataSet::CursorMovido() {
  // A cursor move drops the refused value and repaints every cell, since the selected cell follows
  // the row.
  FRecusaLinha = FRecusaColuna = -1;
  // The selected cell's drawing (and the callback's colours) follow the row.
  TodasAlteradas();
  if (OnCursorMovido) OnCursorMovido();
}

void TnModeloDataSet::DataSetDestruido() {
  // The dataset is already gone, so the observer is not removed; its pointer, the clone and the
  // counts are cleared.
  beginResetModel();
  FDados = nullptr;
  FCampos.clear();
  FContagem = 0;
  FLinhaInsercao = -1;
  FClone.reset();
  FCloneValido = false;
  FRecusaLinha = FRecusaColuna = -1;
  endResetModel();
}

void TnModeloDataSet::EstadoAlterado() {
  FCloneValido = false;
  AcertarInsercao();
  // Back to browsing means the edit ended, so no refused value stays.
  if (FDados->State() == TnDataSetState::Browse) FRecusaLinha = FRecusaColuna = -1;
  TodasAlteradas();
  if (OnCursorMovido) OnCursorMovido();
}
