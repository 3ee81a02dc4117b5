/*
 * Supplies a grid view's cell editors for a TnModeloDataSet and moves text between those editors
 * and the model. createEditor records the cell and its editor. CriarEditor picks the widget from
 * the field's definition and installs this delegate as event filter on each kind it makes.
 * setEditorData fills the editor, and TextoDoEditor reads it back as one string. Values are
 * written by Gravar, used by Enter, Tab and F3 in eventFilter and by ConfirmarEditor, or by
 * setModelData when the view commits; both skip text equal to the stored value unless the model
 * holds a refused text for that cell. FGravando blocks the focus loss a refusal message causes
 * while setData runs.
 */
#include "nDelegadoGrid_U.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QStyle>

#include "nDBGrid_U.h"
#include "nDefinicao_U.h"
#include "nField_U.h"
#include "nModeloDataSet_U.h"
#include "nTeclado_U.h"
#include "nVisaoGrid_U.h"

namespace {

// A masked editor with nothing typed gives its separators only: that is an
// empty value.
QString nSemMascaraVazia(const QLineEdit *edit) {
  // Nothing typed leaves only separators and blanks, which strip to nothing, so a null string is
  // returned. A partial entry such as "12/" keeps the full text, separators included.
  const QString texto = edit->text();
  if (edit->inputMask().isEmpty()) return texto;
  QString resto = texto;
  resto.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
  return resto.isEmpty() ? QString() : texto;
}

}  // namespace

TnDelegadoGrid::TnDelegadoGrid(TnModeloDataSet *modelo, QObject *parent) : QStyledItemDelegate(parent), FModelo(modelo) {}

QWidget *TnDelegadoGrid::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const {
  // Gravar later runs from eventFilter, which has no index, so the edited cell is kept here; the
  // member is mutable because this override is const.
  FIndiceEditado = index;
  // FEditor is a QPointer, so it turns null once the view deletes the editor.
  FEditor = CriarEditor(parent, option, index);
  return FEditor;
}

QWidget *TnDelegadoGrid::CriarEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const {
  TnField *campo = FModelo->Campo(index.column());
  const TnDefinicao *definicao = campo ? &campo->Definicao() : nullptr;
  const TnTipoControle tipo = definicao ? definicao->TipoControle() : TnTipoControle::Padrao;
  // A ComboBox or CheckList definition with no NomesValores falls through to the plain text box
  // below.
  if (tipo == TnTipoControle::ComboBox && !definicao->NomesValores().isEmpty()) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("editorCombo"));
    combo->addItems(definicao->Nomes());
    // The filter routes Enter, Tab, F3 and Esc through eventFilter before the widget sees them.
    combo->installEventFilter(const_cast<TnDelegadoGrid *>(this));
    return combo;
  }
  if (tipo == TnTipoControle::CheckList && !definicao->NomesValores().isEmpty()) {
    auto *lista = new QListWidget(parent);
    lista->setObjectName(QStringLiteral("editorCheckList"));
    const QStringList valores = definicao->Valores();
    const QStringList nomes = definicao->Nomes();
    for (int i = 0; i < nomes.size(); ++i) {
      auto *item = new QListWidgetItem(nomes.at(i), lista);
      // The caption is shown and the value is kept under UserRole. valores.value(i) yields an
      // empty string when Valores is shorter than Nomes.
      item->setData(Qt::UserRole, valores.value(i));
      // Items are user-checkable but their captions are not editable. All start unticked, and
      // setEditorData ticks them from the cell's text.
      item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
      item->setCheckState(Qt::Unchecked);
    }
    lista->installEventFilter(const_cast<TnDelegadoGrid *>(this));
    return lista;
  }
  if (tipo == TnTipoControle::Memo || (tipo == TnTipoControle::Padrao && campo && campo->DataType() == TnFieldType::Memo)) {
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("editorMemo"));
    memo->setTabChangesFocus(true);
    memo->installEventFilter(const_cast<TnDelegadoGrid *>(this));
    return memo;
  }
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("editorTexto"));
  edit->setFrame(false);
  const bool data = tipo == TnTipoControle::Data ||
                    (tipo == TnTipoControle::Padrao && campo && campo->DataType() == TnFieldType::Date);
  // With a mask, TamanhoMaximo is not applied; the max length is set only for unmasked text.
  if (data)
    edit->setInputMask(QStringLiteral("99/99/9999;_"));
  else if (tipo == TnTipoControle::MesAno)
    edit->setInputMask(QStringLiteral("99/9999;_"));
  else if (definicao && definicao->TamanhoMaximo() > 0)
    edit->setMaxLength(definicao->TamanhoMaximo());
  bool botao = tipo == TnTipoControle::ButtonEdit || tipo == TnTipoControle::LookupEdit;
  // The column check guards the lookup into Columns() when the model has more fields than the grid
  // has columns.
  if (FModelo->Grid() && index.column() < FModelo->Grid()->ColumnCount())
    botao = botao || FModelo->Grid()->Columns().at(index.column()).BotaoEdicao;
  if (botao) {
    QAction *acao = edit->addAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                    QLineEdit::TrailingPosition);
    acao->setObjectName(QStringLiteral("botaoEdicao"));
    // OnBotao is read at click time, so it may be assigned after the editor exists.
    QObject::connect(acao, &QAction::triggered, edit, [this] {
      if (OnBotao) OnBotao();
    });
  }
  edit->installEventFilter(const_cast<TnDelegadoGrid *>(this));
  return edit;
}

QString TnDelegadoGrid::TextoDoEditor(const QWidget *editor) {
  if (const auto *combo = qobject_cast<const QComboBox *>(editor)) return combo->currentText();
  if (const auto *edit = qobject_cast<const QLineEdit *>(editor)) return nSemMascaraVazia(edit);
  if (const auto *memo = qobject_cast<const QPlainTextEdit *>(editor)) return memo->toPlainText();
  if (const auto *lista = qobject_cast<const QListWidget *>(editor)) {
    // The values in the list's order, whatever order they were ticked in.
    QStringList marcados;
    for (int i = 0; i < lista->count(); ++i)
      if (lista->item(i)->checkState() == Qt::Checked) marcados << lista->item(i)->data(Qt::UserRole).toString();
    // Ticked values "A" and "C" give "A;C"; with nothing ticked the result is an empty string.
    return marcados.join(QLatin1Char(';'));
  }
  return {};
}

void TnDelegadoGrid::setEditorData(QWidget *editor, const QModelIndex &index) const {
  const QString texto = index.data(Qt::EditRole).toString();
  if (auto *combo = qobject_cast<QComboBox *>(editor)) {
    // MatchFixedString compares without case. A text that matches no item gives -1, leaving the
    // combo with no current item.
    const int i = combo->findText(texto, Qt::MatchFixedString);
    combo->setCurrentIndex(i);
  } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
    // Only on opening: a refresh while the user types must not undo the typing.
    if (!edit->isModified()) edit->setText(texto);
  } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
    if (!memo->document()->isModified()) {
      memo->setPlainText(texto);
      // Clearing the modified flag keeps later refreshes able to replace the text until the user
      // actually types.
      memo->document()->setModified(false);
      memo->moveCursor(QTextCursor::End);
    }
  } else if (auto *lista = qobject_cast<QListWidget *>(editor)) {
    // An entry is ticked by its value or, from a module that shows the
    // captions, by its caption.
    QStringList marcados;
    // Empty parts are skipped and the rest trimmed, so "a; b;;" ticks the entries for "a" and "b".
    for (const QString &parte : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) marcados << parte.trimmed();
    for (int i = 0; i < lista->count(); ++i) {
      QListWidgetItem *item = lista->item(i);
      // Values are matched exactly, while captions are matched without case.
      const bool marcado = marcados.contains(item->data(Qt::UserRole).toString()) ||
                           marcados.contains(item->text(), Qt::CaseInsensitive);
      item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
  }
}

void TnDelegadoGrid::Restaurar(QWidget *editor, const QModelIndex &index) const {
  if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
    // The modified flag is cleared first so setEditorData overwrites the typed text; selectAll
    // makes the next key replace it.
    edit->setModified(false);
    setEditorData(editor, index);
    edit->selectAll();
  } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
    memo->document()->setModified(false);
    setEditorData(editor, index);
  } else {
    setEditorData(editor, index);
  }
}

void TnDelegadoGrid::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const {
  QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  int linhas = 0;
  // A list of 3 items asks for 4 lines, and one of 20 items is capped at 9. The height becomes
  // lines × font height + 8 and the width at least 160, never smaller than the cell.
  if (const auto *lista = qobject_cast<const QListWidget *>(editor)) linhas = qMin(8, lista->count()) + 1;
  if (qobject_cast<const QPlainTextEdit *>(editor)) linhas = 5;
  if (linhas == 0) return;
  QRect area = editor->geometry();
  area.setHeight(qMax(area.height(), linhas * editor->fontMetrics().height() + 8));
  area.setWidth(qMax(area.width(), 160));
  editor->setGeometry(area);
}

void TnDelegadoGrid::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
  const QString texto = TextoDoEditor(editor);
  // An editor left without a change writes nothing: the row stays unmodified.
  if (texto == index.data(Qt::EditRole).toString() && !FModelo->TemTextoRecusado(index.row(), index.column())) return;
  model->setData(index, texto, Qt::EditRole);
}

void TnDelegadoGrid::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  // Only the detail row is clipped to AlturaLinha, and only when that height is positive.
  if (index.row() != LinhaDetalhe || AlturaLinha <= 0) return QStyledItemDelegate::paint(painter, option, index);
  QStyleOptionViewItem linha(option);
  linha.rect.setHeight(AlturaLinha);
  QStyledItemDelegate::paint(painter, linha, index);
}

// A hidden editor counts as no editor.
QWidget *TnDelegadoGrid::EditorAberto() const { return FEditor && !FEditor->isHidden() ? FEditor.data() : nullptr; }

bool TnDelegadoGrid::Gravar(QWidget *editor) {
  const QModelIndex indice = FIndiceEditado;
  const QString texto = TextoDoEditor(editor);
  // No cell ever edited (invalid index) or nothing to write both count as success.
  if (!indice.isValid() ||
      (texto == indice.data(Qt::EditRole).toString() && !FModelo->TemTextoRecusado(indice.row(), indice.column())))
    return true;
  // A refused value keeps the editor open with what was typed; a row that
  // refused the edit itself gets its stored value back, so the next Enter
  // finds nothing to write.
  FGravando = true;
  const bool gravou = FModelo->setData(indice, texto, Qt::EditRole);
  FGravando = false;
  // If the model kept the refused text, the editor keeps what was typed; otherwise the editor
  // returns to the stored value.
  if (!gravou && !FModelo->TemTextoRecusado(indice.row(), indice.column())) Restaurar(editor, indice);
  return gravou;
}

bool TnDelegadoGrid::ConfirmarEditor() {
  QWidget *editor = EditorAberto();
  if (!editor) return true;
  if (!Gravar(editor)) return false;
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

void TnDelegadoGrid::DescartarEditor() {
  // With no editor open, the model's revert is called directly, as RevertModelCache would have
  // done.
  if (QWidget *editor = EditorAberto())
    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  else
    FModelo->revert();
}

bool TnDelegadoGrid::eventFilter(QObject *objeto, QEvent *evento) {
  auto *editor = qobject_cast<QWidget *>(objeto);
  if (editor && evento->type() == QEvent::KeyPress) {
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // The Qt key is mapped to the framework's virtual code so it compares against the nTecla
    // constants.
    const int key = nTeclaVirtual(tecla->key());
    // Enter in a memo is a new line unless Ctrl is held.
    const bool novaLinha = key == nTeclaEnter && qobject_cast<QPlainTextEdit *>(editor) &&
                           !(tecla->modifiers() & Qt::ControlModifier);
    if (!novaLinha && (key == nTeclaEnter || key == nTeclaTab || key == nTeclaF3)) {
      // A refused value swallows the key and the editor stays open.
      if (!Gravar(editor)) return true;
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      // OnTecla runs after the editor closes, so the grid's navigation finds no cell still in
      // edit.
      if (OnTecla) OnTecla(key, tecla->modifiers());
      return true;
    }
    if (key == nTeclaEsc) {
      // The cell goes back to its stored value, a refused text forgotten
      // (the model's revert).
      emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      return true;
    }
  }
  // The message of a refusal takes the focus while the value is being
  // written: that is no leaving of the editor, whose text must not be
  // committed (and refused) a second time.
  if (editor && evento->type() == QEvent::FocusOut && FGravando) return true;
  return QStyledItemDelegate::eventFilter(objeto, evento);
}
