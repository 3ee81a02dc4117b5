/*
 * Builds the screen of a parameter process. It makes one tab per page of the form. Page 0 holds a
 * form layout with one editor per displayed parameter, followed by the page's sibling grids and
 * panels. Below the tabs sit the process's message tree and a progress panel, and both follow
 * their models through observers that are unhooked when the form or the view goes. Editors push
 * what the user typed into the parameter items (ConfirmarParametro) on change, exit or lookup.
 * Sincronizar pushes item state back, and Mostrado/IndiceMostrado record what the view itself
 * wrote, so typing can be told from values set by code.
 */
#include "nVisaoPowerParam_U.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QProgressBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "nDBGrid_U.h"
#include "nDMClientDataSet_U.h"
#include "nEditData_U.h"
#include "nDMPower_U.h"
#include "nException_U.h"
#include "nFraCtrlNDLink_U.h"
#include "nFraCtrlParam_U.h"
#include "nField_U.h"
#include "nRegistro_U.h"
#include "nFraProgresso_U.h"
#include "nGuarda_U.h"
#include "nMsgTree_U.h"
#include "npqParamItem_U.h"
#include "nVisaoGrid_U.h"

namespace {

// A message's explicit icon wins; Padrao falls through to an icon chosen by the message's type,
// and a type not listed gives a null icon.
QIcon IconeDaLinha(const TnMsgTreeNode &no) {
  QStyle *estilo = QApplication::style();
  switch (no.Icone()) {
    case TnIconeMensagem::Erro:
      return estilo->standardIcon(QStyle::SP_MessageBoxCritical);
    case TnIconeMensagem::Confirmacao:
      return estilo->standardIcon(QStyle::SP_DialogApplyButton);
    case TnIconeMensagem::Informacao:
      return estilo->standardIcon(QStyle::SP_MessageBoxInformation);
    case TnIconeMensagem::Padrao:
      break;
  }
  switch (no.Tipo()) {
    case TnTipoMensagem::Falha:
      return estilo->standardIcon(QStyle::SP_MessageBoxCritical);
    case TnTipoMensagem::Advertencia:
      return estilo->standardIcon(QStyle::SP_MessageBoxWarning);
    case TnTipoMensagem::Aviso:
      return estilo->standardIcon(QStyle::SP_MessageBoxInformation);
    case TnTipoMensagem::Titulo:
      return estilo->standardIcon(QStyle::SP_DirIcon);
    case TnTipoMensagem::Sucesso:
      return estilo->standardIcon(QStyle::SP_DialogApplyButton);
  }
  return {};
}

// Copies the nodes depth-first in their order, one read-only item per node, keeping the type as an
// int under Qt::UserRole.
void AdicionarLinhas(QStandardItem *pai, const std::vector<TnMsgTreeNode *> &nos) {
  for (TnMsgTreeNode *no : nos) {
    auto *item = new QStandardItem(IconeDaLinha(*no), no->Texto());
    item->setEditable(false);
    item->setData(static_cast<int>(no->Tipo()), Qt::UserRole);
    pai->appendRow(item);
    AdicionarLinhas(item, no->Filhos());
  }
}

void AplicarBarra(QProgressBar *barra, QLabel *texto, const TnBarraProgresso &modelo) {
  // A 0..0 range makes QProgressBar show its busy animation, so the position is not applied.
  if (modelo.Circular) {
    barra->setRange(0, 0);  // busy indicator
  } else {
    // A maximum below the minimum is raised to it: minimum 10 and maximum 5 give the range 10..10.
    barra->setRange(modelo.Minimo, qMax(modelo.Minimo, modelo.Maximo));
    barra->setValue(modelo.Posicao);
  }
  texto->setText(modelo.Texto);
}

}  // namespace

// The progress labels and bars are children of the progress panel, which is shown only once a
// frame reports itself visible.
TnVisaoPowerParam::TnVisaoPowerParam(TnFrmPowerParam *form, QWidget *parent)
    : TnVisaoForm(form, parent),
      FPaginas(new QTabWidget(this)),
      FArvore(new QTreeView(this)),
      FModeloArvore(new QStandardItemModel(this)),
      FPainelProgresso(new QWidget(this)),
      FTextoTotal(new QLabel(FPainelProgresso)),
      FBarraTotal(new QProgressBar(FPainelProgresso)),
      FTextoParcial(new QLabel(FPainelProgresso)),
      FBarraParcial(new QProgressBar(FPainelProgresso)) {
  FPaginas->setObjectName(QStringLiteral("nPageControl"));
  FArvore->setObjectName(QStringLiteral("nMsgTree"));
  FArvore->setModel(FModeloArvore);
  FArvore->setHeaderHidden(true);
  FBarraTotal->setObjectName(QStringLiteral("nProgressoTotal"));
  FBarraParcial->setObjectName(QStringLiteral("nProgressoParcial"));
  auto *layoutProgresso = new QVBoxLayout(FPainelProgresso);
  layoutProgresso->setContentsMargins(0, 0, 0, 0);
  for (QWidget *w : {static_cast<QWidget *>(FTextoTotal), static_cast<QWidget *>(FBarraTotal),
                     static_cast<QWidget *>(FTextoParcial), static_cast<QWidget *>(FBarraParcial)})
    layoutProgresso->addWidget(w);
  FPainelProgresso->hide();

  // The splitter puts the pages above the message tree, and the user can resize the two.
  auto *divisor = new QSplitter(Qt::Vertical, this);
  divisor->addWidget(FPaginas);
  divisor->addWidget(FArvore);
  LayoutCliente()->addWidget(divisor, 1);
  LayoutCliente()->addWidget(FPainelProgresso);
  connect(FPaginas, &QTabWidget::tabBarClicked, this, [this](int indice) {
    // The process may refuse the change; the tab bar follows the model.
    if (Processo()) Executar([this, indice] { Processo()->MudarPagina(indice); });
  });
  // The tree and the frame belong to the process, which may outlive the
  // form: leave them while they surely still exist.
  connect(form, &QObject::destroyed, this, [this] {
    // Nulling both after unhooking keeps the destructor and later calls from unhooking or reading
    // them again.
    if (FMsgTree) FMsgTree->DeixarDeObservar(FIdArvore);
    if (FProgresso) FProgresso->DeixarDeObservar(FIdProgresso);
    FMsgTree = nullptr;
    FProgresso = nullptr;
  });
  // The pages and their editors must exist before Sincronizar writes the items' values into them.
  MontarPaginas();
  LigarArvore();
  if (form->Progresso()) LigarProgresso(form->Progresso());
  Sincronizar();
}

TnVisaoPowerParam::~TnVisaoPowerParam() {
  // The editors outlive this part of the view: one that has the focus says
  // editingFinished as it goes, which must not reach a view being destroyed.
  for (const TnEditorParam &entrada : FEditores)
    for (QWidget *editor : {entrada.Editor, static_cast<QWidget *>(entrada.Texto), static_cast<QWidget *>(entrada.Lista)})
      if (editor) editor->disconnect(this);
  // Both observers capture this, so they are removed before the view is gone.
  if (FProgresso) FProgresso->DeixarDeObservar(FIdProgresso);
  if (FMsgTree) FMsgTree->DeixarDeObservar(FIdArvore);
}

// Null once the form is gone; the callers that may run after that check it.
TnFrmPowerParam *TnVisaoPowerParam::Processo() const { return static_cast<TnFrmPowerParam *>(Form()); }

void TnVisaoPowerParam::MontarPaginas() {
  TnFrmPowerParam *form = Processo();
  // Builds only the pages past those already built, so a later call from Sincronizar appends the
  // new tabs and leaves the existing ones as they are.
  for (int i = FPaginasMontadas; i < form->PageCount(); ++i) {
    TnPainel *pagina = form->Pagina(i);
    auto *widget = new QWidget(FPaginas);
    widget->setObjectName(pagina->Name());
    auto *layout = new QVBoxLayout(widget);
    if (i == 0) {
      auto *campos = new QFormLayout;
      FCampos = campos;
      for (TnpqParamItem *parametro : form->ParametrosExibidos()) {
        // The entry's position in FEditores, captured by the editor's handlers so a confirmation
        // finds its entry again.
        const int indice = static_cast<int>(FEditores.size());
        TnEditorParam entrada;
        entrada.Item = parametro;
        QWidget *editor = CriarEditor(entrada, indice, widget);
        editor->setObjectName(parametro->Alias());
        editor->setToolTip(parametro->Hint());
        entrada.Rotulo = new QLabel(parametro->Caption(), widget);
        // A lookup box labels its line edit rather than the container, so the label's shortcut
        // lands where the text is typed.
        entrada.Rotulo->setBuddy(entrada.Texto ? static_cast<QWidget *>(entrada.Texto) : editor);
        campos->addRow(entrada.Rotulo, editor);
        FEditores.append(entrada);
      }
      layout->addLayout(campos);
      // Page 0 also holds the parameter panel's siblings: the grid of a
      // grid process (a tab process moves its grid into a tab), panels.
      for (QObject *filho : pagina->children())
        if (filho != form->PainelParametros()) {
          auto *sub = new QVBoxLayout;
          if (auto *grid = dynamic_cast<TnDBGridEh *>(filho))
            sub->addWidget(nCriarVisaoGrid(grid, widget));
          else if (auto *painel = dynamic_cast<TnPainel *>(filho))
            PreencherArea(painel, sub, widget);
          layout->addLayout(sub, 1);
        }
    } else {
      PreencherArea(pagina, layout, widget);
    }
    layout->addStretch(0);
    // An untitled page 0 is named "Parâmetros".
    FPaginas->addTab(widget, i == 0 && pagina->Caption().isEmpty() ? QStringLiteral("Parâmetros") : pagina->Caption());
  }
  FPaginasMontadas = form->PageCount();
}

// Picks the editor from the item: a CheckList type gives a checkable list, names without multiple
// selection give a combo box, and anything else gives a line edit (a date editor for Data and
// MesAno). A lookup class wraps the line edit in a box with a button. Editor is set to the widget
// placed in the form row.
QWidget *TnVisaoPowerParam::CriarEditor(TnEditorParam &entrada, int indice, QWidget *pai) {
  TnpqParamItem *parametro = entrada.Item;
  if (parametro->Tipo() == TnTipoParam::CheckList) {
    // One checkable line per entry; a tick goes to the item at once.
    auto *lista = new QListWidget(pai);
    for (const QString &nome : parametro->Nomes()) {
      auto *linha = new QListWidgetItem(nome, lista);
      linha->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      linha->setCheckState(Qt::Unchecked);
    }
    // One row height per name plus one, at least 60: rows of 18 px with 4 names give 90, and with
    // 2 names 54 is raised to 60.
    lista->setMaximumHeight(qMax(60, lista->sizeHintForRow(0) * (static_cast<int>(parametro->Nomes().size()) + 1)));
    // SincronizarEditor blocks this signal while it sets the ticks, so only the user's ticks
    // confirm.
    connect(lista, &QListWidget::itemChanged, this, [this, indice] { ConfirmarParametro(indice); });
    lista->installEventFilter(this);
    entrada.Lista = lista;
    entrada.Editor = lista;
    return lista;
  }
  if (!parametro->Nomes().isEmpty() && !parametro->MultiSelecao()) {
    auto *combo = new QComboBox(pai);
    combo->addItems(parametro->Nomes());
    // activated comes only from the user's choice, never from setCurrentIndex, so Sincronizar
    // writing the index does not confirm it.
    connect(combo, &QComboBox::activated, this, [this, indice] { Executar([this, indice] { ConfirmarParametro(indice); }); });
    combo->installEventFilter(this);
    entrada.Combo = combo;
    entrada.Editor = combo;
    return combo;
  }
  QLineEdit *texto = nullptr;
  if (parametro->Tipo() == TnTipoParam::Data || parametro->Tipo() == TnTipoParam::MesAno) {
    auto *data = new TnEditData(parametro->Tipo() == TnTipoParam::MesAno, pai);
    // A date picked from the editor's chooser confirms at once, without waiting for
    // editingFinished.
    data->OnEscolhida = [this, indice] { ConfirmarParametro(indice); };
    texto = data;
  } else {
    texto = new QLineEdit(pai);
  }
  // editingFinished comes on Enter and on loss of focus.
  connect(texto, &QLineEdit::editingFinished, this, [this, indice] { ConfirmarParametro(indice); });
  texto->installEventFilter(this);
  entrada.Texto = texto;
  entrada.Editor = texto;
  if (parametro->LookupClassName().isEmpty()) return texto;

  // The dictionary names a lookup: the code and its button side by side.
  auto *caixa = new QWidget(pai);
  auto *linha = new QHBoxLayout(caixa);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(2);
  texto->setParent(caixa);
  texto->setObjectName(parametro->Alias() + QStringLiteral("Texto"));
  linha->addWidget(texto, 1);
  auto *botao = new QToolButton(caixa);
  botao->setObjectName(parametro->Alias() + QStringLiteral("Botao"));
  botao->setText(QStringLiteral("..."));
  botao->setToolTip(QStringLiteral("Consultar"));
  // A button without focus leaves the keyboard on the text while it is clicked, so the text
  // editor's focus-out exit does not run.
  botao->setFocusPolicy(Qt::NoFocus);
  linha->addWidget(botao);
  const QString alias = parametro->Alias();
  // The alias is captured rather than the entry, because an entry's address in FEditores may
  // change as entries are added.
  connect(botao, &QToolButton::clicked, this, [this, alias] { AbrirLookupParametro(alias); });
  entrada.Botao = botao;
  entrada.Editor = caixa;
  return caixa;
}

// Returns false only when the item refused the value (nExecutarProtegido gave false). An index out
// of range counts as nothing to confirm. It works on a copy of the entry and writes the
// bookkeeping back to the stored one.
bool TnVisaoPowerParam::ConfirmarParametro(int indice) {
  if (indice < 0 || indice >= FEditores.size()) return true;
  const TnEditorParam entrada = FEditores.at(indice);
  TnpqParamItem *parametro = entrada.Item;
  // What the view wrote and the user left as it was is no typing: a value
  // set by code since then stays.
  if (entrada.Combo) {
    if (entrada.Combo->currentIndex() == entrada.IndiceMostrado) return true;
    // An index of -1 or past the values gives an empty string through QList::value.
    const QString valor = parametro->Valores().value(entrada.Combo->currentIndex());
    if (valor != parametro->GetAsString() && !nExecutarProtegido([&] { parametro->SetAsString(valor); })) return false;
    // Mostrado and IndiceMostrado are written through const references, so they are declared
    // mutable.
    entrada.IndiceMostrado = FEditores.at(indice).IndiceMostrado = entrada.Combo->currentIndex();
    return true;
  }
  if (entrada.Lista) {
    // The ticked values in the list's order, as the item keeps them.
    QStringList marcados;
    for (int i = 0; i < entrada.Lista->count(); ++i)
      if (entrada.Lista->item(i)->checkState() == Qt::Checked) marcados << parametro->Valores().value(i);
    const QString valor = marcados.join(QLatin1Char(';'));
    if (valor == parametro->GetAsString()) return true;
    // Lists keep no record of what was shown: they are compared with the item's value each time.
    return nExecutarProtegido([&] { parametro->SetAsString(valor); });
  }
  // What the view wrote and the user left as it was is no typing: a value
  // set by code since then stays.
  const QString noWidget = TextoNoWidget(entrada);
  if (noWidget == entrada.Mostrado) return true;
  // The trimmed text is compared with the editor model's text, so typing "12 " where the model
  // holds "12" sets nothing.
  const QString texto = TextoDigitado(entrada);
  if (texto != parametro->Editor()->Texto() && !nExecutarProtegido([&] { parametro->Editor()->SetTexto(texto); }))
    return false;
  // The raw widget text is stored because the check above compares raw text.
  FEditores.at(indice).Mostrado = noWidget;
  return true;
}

// The date editor gives its own Texto; a plain line edit gives its text untrimmed.
QString TnVisaoPowerParam::TextoNoWidget(const TnEditorParam &entrada) {
  const auto *data = dynamic_cast<const TnEditData *>(entrada.Texto);
  return data ? data->Texto() : entrada.Texto->text();
}

QString TnVisaoPowerParam::TextoDigitado(const TnEditorParam &entrada) {
  // The editor model reads what the user typed (a month/year "mm/aaaa").
  const auto *data = dynamic_cast<const TnEditData *>(entrada.Texto);
  return data ? data->Texto() : entrada.Texto->text().trimmed();
}

// True only for text editors whose trimmed text differs from the model; combos and lists never
// count as typed.
bool TnVisaoPowerParam::Digitado(const TnEditorParam &entrada) {
  return entrada.Texto && TextoDigitado(entrada) != entrada.Item->Editor()->Texto();
}

// Puts the model's text back, selects it all if the editor has the keyboard, and records it as
// shown, so it no longer counts as typing.
void TnVisaoPowerParam::RestaurarTexto(const TnEditorParam &entrada) {
  const QString texto = entrada.Item->Editor()->Texto();
  if (auto *data = dynamic_cast<TnEditData *>(entrada.Texto))
    data->setText(texto);
  else
    entrada.Texto->setText(texto);
  if (entrada.Texto->hasFocus()) entrada.Texto->selectAll();
  // What the view shows now is its own again, not typing.
  entrada.Mostrado = TextoNoWidget(entrada);
}

// Only text editors holding typing are restored; combos and lists are left as they are.
void TnVisaoPowerParam::DescartarEdicao() {
  TnVisaoForm::DescartarEdicao();
  for (const TnEditorParam &entrada : std::as_const(FEditores))
    if (Digitado(entrada)) RestaurarTexto(entrada);
}

void TnVisaoPowerParam::SairParametro(int indice) {
  if (indice < 0 || indice >= FEditores.size()) return;
  TnpqParamItem *parametro = FEditores.at(indice).Item;
  // A refused value stops the exit: no link check, no Sair and no sync.
  if (!ConfirmarParametro(indice)) return;
  // A link's code must exist; the message shows, the code stays for the user
  // to correct (unless the process validates the code itself).
  if (auto *link = dynamic_cast<TnFraCtrlNDLink *>(parametro->Editor());
      link && link->ChecarNaSaida() && !parametro->IsNull() && !parametro->TabelaLink().isEmpty() && !parametro->CampoLink().isEmpty())
    nExecutarProtegido([link] { link->Checar(); });
  // Sair runs whatever the link check gave.
  nExecutarProtegido([parametro] { parametro->Editor()->Sair(); });
  if (Processo()) Sincronizar();
}

bool TnVisaoPowerParam::eventFilter(QObject *objeto, QEvent *evento) {
  if (evento->type() == QEvent::KeyPress) {
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // Esc with no modifiers on a text editor holding typing restores it and is consumed; in any
    // other case the key goes on to the base filter.
    if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier)
      for (const TnEditorParam &entrada : std::as_const(FEditores))
        if (objeto == entrada.Texto && Digitado(entrada)) {
          RestaurarTexto(entrada);
          return true;
        }
  }
  if (evento->type() == QEvent::FocusOut) {
    // A popup or another window taking the focus (a message this very exit
    // shows among them) is no leaving of the editor.
    const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
    // Other focus-out reasons (Tab, a mouse click) run the exit of the editor being left. The
    // event is never consumed.
    if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
      for (int i = 0; i < FEditores.size(); ++i) {
        const TnEditorParam &e = FEditores.at(i);
        if (objeto == e.Texto || objeto == e.Combo || objeto == e.Lista) {
          SairParametro(i);
          break;
        }
      }
    }
  }
  return TnVisaoForm::eventFilter(objeto, evento);
}

bool TnVisaoPowerParam::AbrirLookupParametro(const QString &alias) {
  const TnEditorParam *entrada = Entrada(alias);
  if (!entrada || entrada->Item->LookupClassName().isEmpty()) return false;
  TnpqParamItem *parametro = entrada->Item;
  // The text typed so far reaches the item before the lookup opens; the entry's index is its
  // distance from the start of FEditores.
  if (!ConfirmarParametro(static_cast<int>(entrada - FEditores.constData()))) return false;
  bool escolheu = false;
  nExecutarProtegido([&] {
    const QString classe = parametro->LookupClassName();
    // Any failure thrown here is handled by nExecutarProtegido, and escolheu stays false.
    auto *lookup = dynamic_cast<TnDMClientDataSet *>(PrepararDM(classe, QString(), false, true));
    if (!lookup) throw Exception(QStringLiteral("A classe %1 não está disponível neste programa.").arg(classe));
    lookup->Abrir();
    // The lookup's field is CampoLookup, or the item's Dicionario when CampoLookup is empty.
    const QString nomeCampo = parametro->CampoLookup().isEmpty() ? parametro->Dicionario() : parametro->CampoLookup();
    const TnField *campo = lookup->nClientDataSet->FindField(nomeCampo);
    if (!campo) throw Exception(QStringLiteral("A consulta %1 não tem o campo %2.").arg(classe, nomeCampo));
    std::unique_ptr<TnFrmVisual> form(lookup->CriarForm());
    // A form that is missing or not closed with mrOk leaves the item unchanged.
    if (!form || form->ShowModal() != mrOk) return;
    const QString valor = campo->AsString().trimmed();
    if (valor.isEmpty()) return;
    if (parametro->MultiSelecao()) {
      // Added to the list typed so far, once.
      QStringList partes;
      // Existing entries are trimmed and joined without spaces: "A; B" plus C gives "A;B;C", while
      // "A; B" plus B gives "A;B".
      for (const QString &parte : parametro->GetAsString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        partes << parte.trimmed();
      if (!partes.contains(valor)) partes << valor;
      parametro->SetAsString(partes.join(QLatin1Char(';')));
    } else {
      parametro->SetAsString(valor);
    }
    escolheu = true;
  });
  // Runs even when nothing was chosen, so the item's value shows again in the editor.
  if (Processo()) Sincronizar();
  return escolheu;
}

// Only the editor with the keyboard can hold an unconfirmed value, since the others confirmed on
// change or exit. It stops at the first refusal.
bool TnVisaoPowerParam::ConfirmarEdicao() {
  for (int i = 0; i < FEditores.size(); ++i) {
    const TnEditorParam &e = FEditores.at(i);
    const bool focado = (e.Texto && e.Texto->hasFocus()) || (e.Combo && e.Combo->hasFocus()) ||
                        (e.Lista && e.Lista->hasFocus());
    if (focado && !ConfirmarParametro(i)) return false;
  }
  return true;
}

// Matches the alias ignoring case and takes the first match. The pointer points into FEditores.
const TnVisaoPowerParam::TnEditorParam *TnVisaoPowerParam::Entrada(const QString &alias) const {
  for (const TnEditorParam &entrada : FEditores)
    if (entrada.Item->Alias().compare(alias, Qt::CaseInsensitive) == 0) return &entrada;
  return nullptr;
}

// These accessors give null for an unknown alias or when the entry has no widget of that kind.
QWidget *TnVisaoPowerParam::EditorParametro(const QString &alias) const {
  const TnEditorParam *entrada = Entrada(alias);
  return entrada ? entrada->Editor : nullptr;
}

QLineEdit *TnVisaoPowerParam::TextoParametro(const QString &alias) const {
  const TnEditorParam *entrada = Entrada(alias);
  return entrada ? entrada->Texto : nullptr;
}

QToolButton *TnVisaoPowerParam::BotaoLookup(const QString &alias) const {
  const TnEditorParam *entrada = Entrada(alias);
  return entrada ? entrada->Botao : nullptr;
}

QLabel *TnVisaoPowerParam::RotuloParametro(const QString &alias) const {
  const TnEditorParam *entrada = Entrada(alias);
  return entrada ? entrada->Rotulo : nullptr;
}

// All parameter editors live on page 0, so both the process and the tab bar move there. An
// unknown, hidden or disabled item gives false.
bool TnVisaoPowerParam::FocarParametro(TnpqParamItem *parametro) {
  for (const TnEditorParam &entrada : std::as_const(FEditores)) {
    if (entrada.Item != parametro) continue;
    if (!parametro->Visivel() || !parametro->Habilitado()) return false;
    Processo()->SetPaginaAtiva(0);
    FPaginas->setCurrentIndex(0);
    (entrada.Texto ? static_cast<QWidget *>(entrada.Texto) : entrada.Editor)->setFocus();
    return true;
  }
  return false;
}

void TnVisaoPowerParam::LigarArvore() {
  FMsgTree = Processo()->MsgTree();
  if (!FMsgTree) return;
  // The id is kept so the observer can be removed later.
  FIdArvore = FMsgTree->Observar([this](const TnMsgTreeEvento &evento) {
    // The "before" halves need nothing: the view is read again once the
    // change is in place.
    if (evento.Evento == TnMsgTreeEvento::Tipo::AntesIncluir ||
        evento.Evento == TnMsgTreeEvento::Tipo::AntesLimpar)
      return;
    RelerArvore();
  });
  RelerArvore();
}

// Rebuilds the whole model on each change and opens every branch.
void TnVisaoPowerParam::RelerArvore() {
  FModeloArvore->clear();
  if (FMsgTree) AdicionarLinhas(FModeloArvore->invisibleRootItem(), FMsgTree->Raizes());
  FArvore->expandAll();
}

void TnVisaoPowerParam::LigarProgresso(TnFraProgresso *frame) {
  // Re-linking the same frame would register a second observer, so it returns early.
  if (FProgresso == frame) return;
  if (FProgresso) FProgresso->DeixarDeObservar(FIdProgresso);
  FProgresso = frame;
  FIdProgresso = frame->Observar([this](TnFraProgresso &, TnEventoProgresso evento) {
    // The frame is gone, so it is only forgotten, not unhooked.
    if (evento == TnEventoProgresso::Destruido) {
      FProgresso = nullptr;
      FPainelProgresso->hide();
      return;
    }
    MostrarProgresso();
  });
  MostrarProgresso();
}

void TnVisaoPowerParam::MostrarProgresso() {
  if (!FProgresso) return;
  FPainelProgresso->setVisible(FProgresso->Visivel());
  AplicarBarra(FBarraTotal, FTextoTotal, FProgresso->Total());
  // The partial bar and its text show only in Multiplo mode, though both bars are always filled.
  const bool multiplo = FProgresso->Modo() == TnModoProgresso::Multiplo;
  FBarraParcial->setVisible(multiplo);
  FTextoParcial->setVisible(multiplo);
  AplicarBarra(FBarraParcial, FTextoParcial, FProgresso->Parcial());
  // A run holds the event loop: repaint now and let input through.
  FPainelProgresso->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Links the frame to the first open view whose process owns it; a frame with no such view is
// ignored.
void TnVisaoPowerParam::ApresentarProgresso(TnFraProgresso &frame) {
  for (TnVisaoForm *visao : TnVisaoForm::Visoes()) {
    auto *processo = dynamic_cast<TnVisaoPowerParam *>(visao);
    if (!processo || !processo->Processo()) continue;
    QObject *dono = frame.Dono();
    if (dono && dono == processo->Processo()) {
      processo->LigarProgresso(&frame);
      return;
    }
  }
}

void TnVisaoPowerParam::Sincronizar() {
  TnVisaoForm::Sincronizar();
  TnFrmPowerParam *form = Processo();
  if (!form) return;
  // Pages added to the process since the last build get their tabs.
  if (form->PageCount() != FPaginasMontadas) MontarPaginas();
  const bool mudouPagina = FPaginas->currentIndex() != form->PaginaAtiva();
  if (mudouPagina) FPaginas->setCurrentIndex(form->PaginaAtiva());
  FArvore->setVisible(form->PainelMsgTree()->Visible());
  if (form->Progresso()) LigarProgresso(form->Progresso());
  for (const TnEditorParam &entrada : std::as_const(FEditores)) SincronizarEditor(entrada);
  // The control the process or the form gave the focus (a parameter, a run
  // ending on its list) takes the keyboard when it was given since the view
  // last looked, or its page came forward; otherwise the focus stays where
  // the user put it.
  if (mudouPagina && isVisible()) AplicarFoco(form->Foco());
  SeguirFoco();
}

// A focus target that is a parameter's editor model moves page 0 forward and focuses its widget
// (the line edit when there is one). Anything else, null included, goes to the base view.
bool TnVisaoPowerParam::AplicarFoco(QObject *foco) {
  for (const TnEditorParam &entrada : std::as_const(FEditores)) {
    if (!foco || entrada.Item->Editor() != foco) continue;
    QWidget *widget = entrada.Texto ? static_cast<QWidget *>(entrada.Texto) : entrada.Editor;
    if (FPaginas->currentIndex() != 0) FPaginas->setCurrentIndex(0);
    // A hidden or disabled widget is not focused, and one that already has the keyboard is left
    // alone.
    if (widget->isVisibleTo(this) && widget->isEnabled() && !widget->hasFocus()) widget->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return TnVisaoForm::AplicarFoco(foco);
}

void TnVisaoPowerParam::showEvent(QShowEvent *evento) {
  TnVisaoForm::showEvent(evento);
  // The screen opens with the keyboard where its first value is typed,
  // unless the process already placed it.
  TnFrmPowerParam *form = Processo();
  // Runs once, on the first show only.
  if (FAberta || !form) return;
  FAberta = true;
  // The process's focus counts as placed when it is a visible, enabled parameter's editor or any
  // grid.
  const bool temFoco = [&] {
    QObject *foco = form->Foco();
    for (const TnEditorParam &entrada : std::as_const(FEditores))
      if (foco && entrada.Item->Editor() == foco) return entrada.Item->Visivel() && entrada.Item->Habilitado();
    return dynamic_cast<TnDBGridEh *>(foco) != nullptr;
  }();
  if (!temFoco) form->FocarInicio();
  Sincronizar();
  // Shown but not active yet: the widget given the focus takes it when the
  // window is activated.
  if (QObject *foco = form->Foco()) AplicarFoco(foco);
}

void TnVisaoPowerParam::SincronizarEditor(const TnEditorParam &entrada) {
  TnpqParamItem *parametro = entrada.Item;
  // FCampos is null until page 0 is built; setRowVisible hides the label together with its field.
  if (FCampos) FCampos->setRowVisible(entrada.Editor, parametro->Visivel());
  entrada.Editor->setEnabled(parametro->Habilitado());
  if (entrada.Rotulo) {
    QFont fonte = entrada.Rotulo->font();
    // Required parameters have bold labels.
    fonte.setBold(parametro->Obrigatorio());
    entrada.Rotulo->setFont(fonte);
    entrada.Rotulo->setEnabled(parametro->Habilitado());
  }
  if (entrada.Combo) {
    // A value not among Valores gives -1, and the combo shows no choice.
    const int indice = static_cast<int>(parametro->Valores().indexOf(parametro->GetAsString()));
    // While the user holds the combo on a choice that is not yet confirmed, that choice is kept.
    if (!entrada.Combo->hasFocus() || entrada.Combo->currentIndex() == entrada.IndiceMostrado)
      entrada.Combo->setCurrentIndex(indice);
    entrada.IndiceMostrado = entrada.Combo->currentIndex();
  } else if (entrada.Lista) {
    // Blocking itemChanged keeps these ticks, set by code, from being confirmed back into the
    // item.
    const QSignalBlocker bloqueio(entrada.Lista);
    for (int i = 0; i < entrada.Lista->count(); ++i)
      entrada.Lista->item(i)->setCheckState(parametro->Marcado(parametro->Valores().value(i)) ? Qt::Checked
                                                                                             : Qt::Unchecked);
  } else {
    auto *data = dynamic_cast<TnEditData *>(entrada.Texto);
    const QString noWidget = data ? data->Texto() : entrada.Texto->text();
    // A value set by code reaches the editor the screen opened in, as long
    // as the user typed nothing there.
    if (entrada.Texto->hasFocus() && noWidget != entrada.Mostrado) return;
    const QString texto = parametro->Editor()->Texto();
    if (data) {
      if (data->Texto() != texto) data->setText(texto);
    } else if (entrada.Texto->text() != texto) {
      entrada.Texto->setText(texto);
    }
    // Whatever the editor holds now was written by the view, so it is not counted as typing.
    entrada.Mostrado = data ? data->Texto() : entrada.Texto->text();
  }
}
