/*
 * Builds and runs the program's main MDI window. The menu bar is generated from the registered
 * actions, whose category paths ("02 Movimentos\Notas") become nested submenus sorted by number
 * and then by name, with accelerators assigned per menu. Menu items and tool-bar buttons check the
 * user's right and open a class by name, creating its data module and its form. Each shown form
 * gets a sub-window recorded in FJanelas together with the module, which is freed after that
 * window is destroyed. The period button stores two dates in the connection's selection and
 * refreshes the open record modules that use them, and closing a sub-window first asks its form
 * through the event filter.
 */
#include "nFrmMenuMorvane_U.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStatusBar>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <climits>
#include <utility>

#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDialogos_U.h"
#include "nEditData_U.h"
#include "nDMPower_U.h"
#include "nException_U.h"
#include "nFrmPowerParam_U.h"
#include "nFrmVisual_U.h"
#include "nGuarda_U.h"
#include "nListaImagens_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include "nVisaoForm_U.h"

namespace {

// Names of the two selection parameters that hold the period; SelecionarPeriodo reads and writes
// them, and AplicaPeriodo matches any name sharing their "DataLctoPro" prefix.
const QString kPeriodoInicio = QStringLiteral("DataLctoPro_MAIORIGUAL");
const QString kPeriodoFim = QStringLiteral("DataLctoPro_MENORIGUAL");

// Whether a selection list ("CODIGOEMPRESA;DataLctoPro_MAIORIGUAL") names a
// parameter of the period.
bool AplicaPeriodo(const QString &verificaSelecao) {
  // Empty pieces are skipped and each name is trimmed, so "CODIGOEMPRESA; DataLctoPro_MENORIGUAL"
  // still counts; the prefix test ignores case.
  for (const QString &nome : verificaSelecao.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (nome.trimmed().startsWith(QStringLiteral("DataLctoPro"), Qt::CaseInsensitive)) return true;
  return false;
}

// One segment of a menu path: "02 Movimentos" is number 2, shown "Movimentos".
struct TnSegmento {
  bool TemNumero = false;
  int Numero = 0;
  QString Nome;
};

TnSegmento LerSegmento(const QString &texto) {
  // Needs digits, whitespace, then a name ending in a non-space: "02 Movimentos" gives 2 and
  // "Movimentos", while "02" alone or "Movimentos" gets no number and keeps its trimmed text as
  // the name.
  static const QRegularExpression numerado(QStringLiteral("^\\s*(\\d+)\\s+(.*\\S)\\s*$"));
  const QRegularExpressionMatch achou = numerado.match(texto);
  if (achou.hasMatch()) return {true, achou.captured(1).toInt(), achou.captured(2)};
  return {false, 0, texto.trimmed()};
}

// Numbered segments first, by number; then the others, by name.
bool SegmentoAntes(const TnSegmento &a, const TnSegmento &b) {
  // A numbered segment sorts before an unnumbered one; equal numbers fall through to the name,
  // compared by the locale's rules.
  if (a.TemNumero != b.TemNumero) return a.TemNumero;
  if (a.TemNumero && a.Numero != b.Numero) return a.Numero < b.Numero;
  return QString::localeAwareCompare(a.Nome, b.Nome) < 0;
}

// The menu tree before it becomes QMenus.
struct TnNoMenu {
  TnSegmento Segmento;
  QList<TnNoMenu> Filhos;
  // Pointers into FActions; the tree exists only while ConfigurarVisualMenu builds the menus from
  // it.
  QList<TnAction *> Itens;

  // Segments that show the same name make one submenu, whatever their
  // numbers ("Cadastros" joins "01 Cadastros"): the user never sees two
  // menus of one caption side by side. The submenu takes the smallest number.
  TnNoMenu &Filho(const TnSegmento &segmento) {
    // The returned reference lives in Filhos and is valid only until another child is appended to
    // this same node; ConfigurarVisualMenu descends again from the root for each action.
    for (TnNoMenu &filho : Filhos)
      if (filho.Segmento.Nome.compare(segmento.Nome, Qt::CaseInsensitive) == 0) {
        // Example: "Cadastros", then "03 Cadastros", then "01 Cadastros" leave one node named
        // "Cadastros" with number 1, since 3 replaces no number and 1 is smaller than 3.
        if (segmento.TemNumero && (!filho.Segmento.TemNumero || segmento.Numero < filho.Segmento.Numero)) {
          filho.Segmento.TemNumero = true;
          filho.Segmento.Numero = segmento.Numero;
        }
        return filho;
      }
    Filhos.append(TnNoMenu{segmento, {}, {}});
    return Filhos.last();
  }

  void Ordenar() {
    // Stable sort, so children that compare equal keep their insertion order.
    std::stable_sort(Filhos.begin(), Filhos.end(),
                     [](const TnNoMenu &a, const TnNoMenu &b) { return SegmentoAntes(a.Segmento, b.Segmento); });
    // Entries without an Index keep their registration order, after the others.
    std::stable_sort(Itens.begin(), Itens.end(), [](const TnAction *a, const TnAction *b) {
      // An Index of 0 or less counts as INT_MAX, so items with indices 2, 0, 1 come out as 1, 2,
      // 0.
      const int ia = a->Index() > 0 ? a->Index() : INT_MAX;
      const int ib = b->Index() > 0 ? b->Index() : INT_MAX;
      return ia < ib;
    });
    for (TnNoMenu &filho : Filhos) filho.Ordenar();
  }
};

// The caption with a keyboard accelerator on its first letter that no
// sibling took (a word's first letter preferred); the text shown stays the
// caption. A literal "&" is kept as such.
QString ComAcelerador(const QString &caption, QSet<QChar> &usadas) {
  // Each '&' is doubled first so the caption's own ampersands show literally; all indices below
  // refer to this escaped text.
  QString texto = caption;
  texto.replace(QLatin1Char('&'), QStringLiteral("&&"));
  auto livre = [&](qsizetype i) {
    const QChar letra = texto.at(i);
    // A character right after an '&' is the second half of an escaped pair, so it cannot take the
    // accelerator.
    return letra.isLetterOrNumber() && !usadas.contains(letra.toLower()) && (i == 0 || texto.at(i - 1) != QLatin1Char('&'));
  };
  qsizetype escolhida = -1;
  // First pass looks only at letters that start a word, the second at any free letter. Example:
  // with 'c' taken, "Contas a pagar" becomes "Contas &a pagar".
  for (qsizetype i = 0; i < texto.size() && escolhida < 0; ++i)
    if ((i == 0 || texto.at(i - 1).isSpace()) && livre(i)) escolhida = i;
  for (qsizetype i = 0; i < texto.size() && escolhida < 0; ++i)
    if (livre(i)) escolhida = i;
  // No free letter left: the escaped caption is returned without an accelerator and nothing is
  // reserved.
  if (escolhida < 0) return texto;
  // Kept in lower case, so 'C' and 'c' count as the same key among siblings.
  usadas.insert(texto.at(escolhida).toLower());
  return texto.insert(escolhida, QLatin1Char('&'));
}

// A dialog with the two dates of a period.
class TnDlgPeriodo : public QDialog {
 public:
  TnDlgPeriodo(QWidget *pai, const QDate &inicio, const QDate &fim) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Período"));
    auto *layout = new QFormLayout(this);
    FInicio = new TnEditData(false, this);
    FFim = new TnEditData(false, this);
    FInicio->setObjectName(QStringLiteral("edtDataInicial"));
    FFim->setObjectName(QStringLiteral("edtDataFinal"));
    FInicio->SetData(inicio);
    FFim->SetData(fim);
    layout->addRow(QStringLiteral("Data inicial:"), FInicio);
    layout->addRow(QStringLiteral("Data final:"), FFim);
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    // OK is given the accept role and Cancelar the reject role, which PerguntarPeriodo tells apart
    // through exec().
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(botoes);
  }
  QDate Inicio() const { return FInicio->Data(); }
  QDate Fim() const { return FFim->Data(); }

 private:
  TnEditData *FInicio;
  TnEditData *FFim;
};

}  // namespace

// Each '&' is dropped and the character after it kept, so "&&" yields one '&' and "Em &cascata"
// yields "Em cascata"; a trailing lone '&' is kept.
QString nTextoSemAcelerador(const QString &texto) {
  QString resultado;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (texto.at(i) == QLatin1Char('&') && i + 1 < texto.size()) ++i;
    resultado += texto.at(i);
  }
  return resultado;
}

TnFrmMenuMorvane::TnFrmMenuMorvane(QWidget *parent)
    : QMainWindow(parent), FModulos{nModuloRTul, nModuloMVox} {
  setObjectName(QStringLiteral("nFrmMenuMorvane"));
  FAreaMdi = new QMdiArea(this);
  FAreaMdi->setObjectName(QStringLiteral("AreaMdi"));
  FAreaMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FAreaMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(FAreaMdi);

  FToolBar = addToolBar(QStringLiteral("Principal"));
  FToolBar->setObjectName(QStringLiteral("ToolBarPrincipal"));
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  FToolBar->setMovable(false);

  FBtnPeriodo = new QAction(QStringLiteral("Período"), this);
  FBtnPeriodo->setObjectName(QStringLiteral("btnPeriodo"));
  FBtnPeriodo->setToolTip(QStringLiteral("Selecionar Período"));
  connect(FBtnPeriodo, &QAction::triggered, this, [this] { nExecutarProtegido([this] { SelecionarPeriodo(); }); });

  // The window menu is built once and survives every ConfigurarVisualMenu; generated menus and
  // root items are inserted before it.
  FMenuJanelas = new QMenu(QStringLiteral("&Janelas"), this);
  FMenuJanelas->setObjectName(QStringLiteral("mnuJanelas"));
  FMenuJanelas->addAction(QStringLiteral("Em &cascata"), FAreaMdi, &QMdiArea::cascadeSubWindows);
  FMenuJanelas->addAction(QStringLiteral("&Lado a lado"), FAreaMdi, &QMdiArea::tileSubWindows);
  FMenuJanelas->addAction(QStringLiteral("&Fechar todas"), FAreaMdi, &QMdiArea::closeAllSubWindows);
  FMenuJanelas->addSeparator();
  // Alt+F4 closes this window, which runs closeEvent and asks every sub-window first.
  FMenuJanelas->addAction(QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4), this, &QWidget::close);
  menuBar()->addMenu(FMenuJanelas);

  statusBar()->setObjectName(QStringLiteral("BarraStatus"));
  // Both status labels stay hidden until they receive text.
  FStatusPeriodo = new QLabel(this);
  FStatusPeriodo->setObjectName(QStringLiteral("StatusPeriodo"));
  FStatusPeriodo->hide();
  FStatusConexao = new QLabel(this);
  FStatusConexao->setObjectName(QStringLiteral("StatusConexao"));
  FStatusConexao->hide();
  statusBar()->addPermanentWidget(FStatusPeriodo);
  statusBar()->addPermanentWidget(FStatusConexao);

  // F10 opens the first menu, as Alt with a caption's letter opens its own.
  auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  f10->setObjectName(QStringLiteral("atalhoF10"));
  // Opens the first visible, enabled bar entry that has a submenu; plain actions placed on the bar
  // are skipped.
  connect(f10, &QShortcut::activated, this, [this] {
    for (QAction *acao : menuBar()->actions())
      if (acao->isVisible() && acao->isEnabled() && acao->menu()) {
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(acao);
        return;
      }
  });
  resize(1024, 700);
}

void TnFrmMenuMorvane::SetStatusConexao(const QString &texto) {
  FStatusConexao->setText(texto);
  // An empty text hides the label instead of leaving an empty slot in the status bar.
  FStatusConexao->setVisible(!texto.isEmpty());
}

// Sub-windows are deleted and their modules freed while this window still exists.
TnFrmMenuMorvane::~TnFrmMenuMorvane() { FecharJanelas(); }

// --- libraries

QStringList TnFrmMenuMorvane::PacotesOpcionais() { return {QStringLiteral("wSipPkPbAge")}; }

TnPacotes &TnFrmMenuMorvane::Pacotes() {
  // Created on first use.
  if (!FPacotes) FPacotes = std::make_unique<TnPacotes>();
  return *FPacotes;
}

void TnFrmMenuMorvane::AbriPacotes() {
  // Set before AbrirPacotes runs, so the filter is in place when the module's packages and the
  // optional ones are opened.
  Pacotes().SetPodeAbrirPacote([this](const QString &nome) { return PodeAbrirPacote(nome); });
  Pacotes().AbrirPacotes(TnPacotes::PacotesDoModulo() + PacotesOpcionais());
}

// Accepts every package name.
bool TnFrmMenuMorvane::PodeAbrirPacote(const QString &nome) { return true; }

// --- menu

void TnFrmMenuMorvane::ConfigurarVisualMenu() {
  // QPointer yields null for a menu already deleted along with its parent menu, and deleting null
  // does nothing.
  for (const QPointer<QMenu> &menu : std::as_const(FMenusGerados)) delete menu.data();
  FMenusGerados.clear();
  // Everything on the bar except the window menu is removed, including root-level items inserted
  // earlier.
  for (QAction *acao : menuBar()->actions())
    if (acao->menu() != FMenuJanelas) menuBar()->removeAction(acao);
  // Clearing FActions before regenerating makes ExecutarItem reject any action left over from the
  // old menu.
  FItens.clear();
  FActions.Clear();

  nGerarActions(
      FActions, [this](TnAction &action) { AbrirClasse(action.Name().mid(3), &action); }, FModulos);

  TnNoMenu raiz;
  for (TnAction *action : FActions.Actions()) {
    if (!action->CriarMenu()) continue;
    TnNoMenu *no = &raiz;
    // The category splits on backslashes, so "02 Movimentos\Notas" places the action two levels
    // down; pieces with neither a name nor a number add no level, and an action with no category
    // lands on the bar itself.
    for (const QString &parte : action->Category().split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
      const TnSegmento segmento = LerSegmento(parte);
      if (!segmento.Nome.isEmpty() || segmento.TemNumero) no = &no->Filho(segmento);
    }
    no->Itens.append(action);
  }
  raiz.Ordenar();

  // Items go into `menu`, or straight onto the menu bar for the root. Each
  // menu's captions get accelerators of their own; the bar's leave the
  // window menu's letter alone.
  std::function<void(const TnNoMenu &, QMenu *)> montar = [&](const TnNoMenu &no, QMenu *menu) {
    QSet<QChar> usadas;
    // 'j' is reserved at bar level because the window menu uses Alt+J.
    if (!menu) usadas.insert(QLatin1Char('j'));
    for (const TnNoMenu &filho : no.Filhos) {
      // Submenus are parented to their menu and top-level ones to this window; FMenusGerados lets
      // the next rebuild delete them.
      auto *sub = new QMenu(ComAcelerador(filho.Segmento.Nome, usadas), menu ? static_cast<QWidget *>(menu) : this);
      FMenusGerados.append(sub);
      if (menu)
        menu->addMenu(sub);
      else
        menuBar()->insertMenu(FMenuJanelas->menuAction(), sub);
      montar(filho, sub);
    }
    for (TnAction *action : no.Itens) {
      auto *item = new QAction(ComAcelerador(action->Caption(), usadas), menu ? static_cast<QObject *>(menu) : this);
      item->setObjectName(action->Name());
      if (action->ShortCut().key() != Qt::Key_unknown) item->setShortcut(QKeySequence(action->ShortCut()));
      if (action->ImageIndex() > 0) item->setIcon(TnListaImagens::Icone(action->ImageIndex()));
      // The lambda keeps a raw TnAction pointer; ExecutarItem checks that it still belongs to
      // FActions before using it.
      connect(item, &QAction::triggered, this, [this, action] { ExecutarItem(action); });
      if (menu) {
        // A separator goes only before an item that already has something above it in the menu.
        if (action->Separador() && !menu->isEmpty()) menu->addSeparator();
        menu->addAction(item);
      } else {
        menuBar()->insertAction(FMenuJanelas->menuAction(), item);
      }
      FItens.append({action, item});
    }
  };
  montar(raiz, nullptr);
}

QAction *TnFrmMenuMorvane::ItemMenu(const TnAction *action) const {
  for (const auto &[dono, item] : FItens)
    if (dono == action) return item;
  return nullptr;
}

void TnFrmMenuMorvane::ExecutarItem(TnAction *action) {
  // The action belongs to FActions, which a rebuilt menu clears.
  if (FActions.IndexOf(action) < 0) return;
  nExecutarProtegido([this, action] {
    if (VerificarDireito(action)) action->Execute();
  });
}

QString TnFrmMenuMorvane::NomeDireito(const TnAction *action) const {
  if (!action) return {};
  // An action with its own right, or without a master hash, is checked under its own name;
  // otherwise under the master whose name, hashed with FActions' hash function, equals
  // HashAcaoMestre. No such master gives an empty name.
  if (action->DireitoProprio() || action->HashAcaoMestre() == 0) return action->Name();
  const TnHash32 &hash = FActions.GetHashComp();
  for (const TnAction *mestre : FActions.Actions())
    if (mestre != action && mestre->DireitoProprio() && hash.HashValue(mestre->Name()) == action->HashAcaoMestre())
      return mestre->Name();
  return {};
}

bool TnFrmMenuMorvane::VerificarDireito(const TnAction *action) {
  TnDMDireitoUsuario *direitos = nDMDireitoUsuario();
  // No action, an action outside right control, or no rights module: access is allowed without
  // asking.
  if (!action || !action->ControlaDireito() || !direitos) return true;
  const QString nome = NomeDireito(action);
  // An empty name is refused; a right that is not registered at all counts as granted, so only a
  // registered right the user lacks is refused.
  const bool permitido = !nome.isEmpty() && (direitos->TemDireito(nome) || !direitos->DireitoCadastrado(nome));
  if (!permitido) nShowMessage(QStringLiteral("Usuário sem permissão para acessar esta opção."));
  return permitido;
}

// --- tool bar

void TnFrmMenuMorvane::SetImagemPeriodo(int indice) {
  FBtnPeriodo->setIcon(TnListaImagens::Icone(indice));
  FBtnPeriodo->setProperty("nImageIndex", indice);
}

// The period button lands wherever this call falls among the CriarToolButtonMain calls.
void TnFrmMenuMorvane::CriarBtnToolBar() { FToolBar->addAction(FBtnPeriodo); }

QAction *TnFrmMenuMorvane::CriarToolButtonMain(const QString &nomeClasse, const QString &hint, bool opcional,
                                               const QString &caption, int indiceImagem) {
  auto *botao = new QAction(caption, this);
  // The click looks up the action "act" plus the class name; if none exists, VerificarDireito
  // allows and AbrirClasse receives a null action.
  botao->setObjectName(QStringLiteral("btn") + nomeClasse);
  botao->setIcon(TnListaImagens::Icone(indiceImagem));
  botao->setProperty("nImageIndex", indiceImagem);
  botao->setStatusTip(hint);
  // Registration is checked once, when the button is made; a class registered later leaves the
  // button disabled.
  if (TnRegistro::Instancia().Registrada(nomeClasse)) {
    botao->setToolTip(hint);
    connect(botao, &QAction::triggered, this, [this, nomeClasse] {
      nExecutarProtegido([this, nomeClasse] {
        TnAction *action = FActions.Find(QStringLiteral("act") + nomeClasse);
        if (VerificarDireito(action)) AbrirClasse(nomeClasse, action);
      });
    });
  } else {
    // The library that brings the class is not loaded: harmless, and says so.
    botao->setEnabled(false);
    botao->setToolTip(QStringLiteral("%1 (indisponível: o módulo que traz %2 não está carregado)").arg(hint, nomeClasse));
    // Only a required button logs a warning; an optional one just stays disabled with its
    // explanatory tool tip.
    if (!opcional) qWarning("Botão \"%s\": a classe %s não está registrada.", qPrintable(caption), qPrintable(nomeClasse));
  }
  FToolBar->addAction(botao);
  return botao;
}

// --- period

bool TnFrmMenuMorvane::SelecionarPeriodo() {
  TnSelecao &selecao = nDMConexao()->Selecao();
  QDate inicio = selecao.Param(kPeriodoInicio).toDate();
  QDate fim = selecao.Param(kPeriodoFim).toDate();
  // Missing or invalid stored dates default to the connection's current month: its first day, and
  // the first day of the next month minus one day.
  if (!inicio.isValid() || !fim.isValid()) {
    const QDate hoje = nDMConexao()->Date();
    inicio = QDate(hoje.year(), hoje.month(), 1);
    fim = inicio.addMonths(1).addDays(-1);
  }
  // Cancel returns false without touching the selection, the status bar or any open module.
  if (!PerguntarPeriodo(inicio, fim)) return false;
  // These checks run before anything is stored, so an exception leaves the previous period in
  // place.
  if (!inicio.isValid() || !fim.isValid()) throw Exception(QStringLiteral("Informe as duas datas do período."));
  if (fim < inicio) throw Exception(QStringLiteral("A data final do período é anterior à data inicial."));
  selecao.SetParam(kPeriodoInicio, inicio);
  selecao.SetParam(kPeriodoFim, fim);
  FStatusPeriodo->setText(QStringLiteral("Período: %1 a %2")
                              .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy"))));
  FStatusPeriodo->show();
  AtualizarRegistrosAbertos();
  return true;
}

void TnFrmMenuMorvane::AtualizarRegistrosAbertos() {
  QList<TnDMClientDataSet *> registros;
  // A window's module comes from its form, else from the stored module; each live module is
  // collected once even when several windows share it, and only if its selection names a period
  // parameter.
  for (const TnJanela &entrada : std::as_const(FJanelas)) {
    TnDataModule *dm = entrada.Form ? entrada.Form->DataModule() : entrada.Modulo;
    auto *registro = dynamic_cast<TnDMClientDataSet *>(dm);
    if (registro && TnRegistro::Instancia().Viva(registro) && !registros.contains(registro) &&
        AplicaPeriodo(registro->VerificaSelecao()))
      registros.append(registro);
  }
  // Each refresh runs in its own nExecutarProtegido call.
  for (TnDMClientDataSet *registro : std::as_const(registros)) nExecutarProtegido([registro] { registro->Refresh(); });
}

bool TnFrmMenuMorvane::PerguntarPeriodo(QDate &inicio, QDate &fim) {
  TnDlgPeriodo dialogo(this, inicio, fim);
  if (dialogo.exec() != QDialog::Accepted) return false;
  inicio = dialogo.Inicio();
  fim = dialogo.Fim();
  return true;
}

// --- opening classes and their windows

void TnFrmMenuMorvane::AbrirClasse(const QString &nomeClasse, TnAction *action) {
  TnRegistro &registro = TnRegistro::Instancia();
  const TnClasseInfo *info = registro.Info(nomeClasse);
  if (!info) throw Exception(QStringLiteral("A classe %1 não está disponível neste programa.").arg(nomeClasse));
  // The registered name is used from here on, so it may differ in case from the name asked for.
  const QString nome = info->Nome;
  // A class already open in a live window that is not closing is brought forward instead of being
  // opened twice; class names compare without case.
  for (const TnJanela &aberta : std::as_const(FJanelas)) {
    if (aberta.Janela && !aberta.Fechada && aberta.Modulo && registro.Viva(aberta.Modulo) &&
        aberta.Modulo->ClassName().compare(nome, Qt::CaseInsensitive) == 0) {
      aberta.Janela->showNormal();
      FAreaMdi->setActiveSubWindow(aberta.Janela);
      return;
    }
  }

  TnDataModule *dm = CriarDM(nome, action);
  if (!dm) throw Exception(QStringLiteral("A classe %1 não pode ser aberta por nome.").arg(nome));
  try {
    TnFrmVisual *form = nullptr;
    // Only record modules and process modules can give a form; anything else ends in the exception
    // below.
    if (auto *cadastro = dynamic_cast<TnDMClientDataSet *>(dm))
      form = cadastro->CriarForm();
    else if (auto *processo = dynamic_cast<TnDMPower *>(dm))
      form = processo->CriarForm();
    if (!form) throw Exception(QStringLiteral("A classe %1 não tem janela para mostrar.").arg(nome));
    // MostrarNaAreaMdi, called while the form shows, compares against this to know which module
    // its new window owns.
    FModuloAbrindo = dm;
    form->Show();
    FModuloAbrindo = nullptr;
    // No window came up (no form layer installed): the module still belongs
    // to this window, which frees it at the end.
    if (!JanelaDoForm(form)) FJanelas.append({nullptr, nullptr, form, dm});
  } catch (...) {
    // Any failure resets the marker, frees the module just created and rethrows.
    FModuloAbrindo = nullptr;
    LiberarModulo(dm);
    throw;
  }
}

QMdiSubWindow *TnFrmMenuMorvane::MostrarNaAreaMdi(QWidget *visao, TnFrmVisual *form) {
  // A form already shown gets its existing window back instead of a second one.
  if (QMdiSubWindow *existente = JanelaDoForm(form)) {
    existente->showNormal();
    FAreaMdi->setActiveSubWindow(existente);
    return existente;
  }
  auto *janela = new QMdiSubWindow;
  janela->setWidget(visao);
  // Closing deletes the window, whose destroyed signal then leads to JanelaDestruida.
  janela->setAttribute(Qt::WA_DeleteOnClose);
  if (form) {
    janela->setWindowTitle(form->Caption());
    janela->setObjectName(QStringLiteral("mdi") + form->Name());
  }
  FAreaMdi->addSubWindow(janela);
  if (form) janela->resize(TamanhoInicial(janela, visao, form));
  // The filter lets eventFilter ask the form before the window closes.
  janela->installEventFilter(this);

  // A module is recorded only when it is the one AbrirClasse is opening; a window shown by any
  // other path owns no module.
  TnDataModule *dm = form && form->DataModule() == FModuloAbrindo ? FModuloAbrindo : nullptr;
  FJanelas.append({janela, janela, form, dm});
  // A form freed by its module takes its window along.
  if (form) connect(form, &QObject::destroyed, janela, [janela] { janela->deleteLater(); });
  // A raw pointer serves as the key because it still identifies the entry while the window is
  // being destroyed.
  const QObject *chave = janela;
  connect(janela, &QObject::destroyed, this, [this, chave] { JanelaDestruida(chave); });
  janela->show();
  // The area places a new window beside the others, which may leave part of
  // it outside what the user sees.
  if (form) EncaixarNaArea(janela);
  return janela;
}

QSize TnFrmMenuMorvane::AreaVisivel() const {
  // The whole area, also while scroll bars take part of it.
  const QSize area = FAreaMdi->maximumViewportSize();
  // A hidden area, or one no larger than 200 by 120, counts as unknown, and callers then skip
  // fitting to it.
  return FAreaMdi->isVisible() && area.width() > 200 && area.height() > 120 ? area : QSize();
}

void TnFrmMenuMorvane::EncaixarNaArea(QMdiSubWindow *janela) const {
  const QSize area = AreaVisivel();
  if (area.isEmpty() || janela->isMaximized()) return;
  // Shrunk to the area first, then pulled back from the right and bottom, then from the left and
  // top. Example: area 800x600, window 300x200 at (700,100): the right edge 999 moves to 799,
  // leaving it at (500,100).
  QRect geometria(janela->pos(), janela->size().boundedTo(area));
  if (geometria.right() >= area.width()) geometria.moveRight(area.width() - 1);
  if (geometria.bottom() >= area.height()) geometria.moveBottom(area.height() - 1);
  if (geometria.left() < 0) geometria.moveLeft(0);
  if (geometria.top() < 0) geometria.moveTop(0);
  if (geometria != janela->geometry()) janela->setGeometry(geometria);
}

QSize TnFrmMenuMorvane::TamanhoInicial(QMdiSubWindow *janela, QWidget *visao, const TnFrmVisual *form) const {
  // At least the form's design size and what its contents need (every list
  // as wide as its columns, also on a page not shown yet); a window with a
  // list takes the height the area offers, so no list is cut while space is
  // left; never more than the area, inside which the window scrolls.
  QSize necessario = janela->sizeHint();
  if (auto *visaoForm = dynamic_cast<TnVisaoForm *>(visao))
    necessario += visaoForm->TamanhoNecessario() - visaoForm->sizeHint();
  QSize tamanho = QSize(std::max(form->Width(), 200), std::max(form->Height(), 120)).expandedTo(necessario);
  const QSize area = AreaVisivel();
  if (!area.isEmpty() && visao && visao->findChild<QTableView *>())
    tamanho.setHeight(std::max(tamanho.height(), area.height() * 9 / 10));
  if (!area.isEmpty()) tamanho = tamanho.boundedTo(area);
  return tamanho;
}

QMdiSubWindow *TnFrmMenuMorvane::JanelaDoForm(const TnFrmVisual *form) const {
  if (!form) return nullptr;
  for (const TnJanela &entrada : FJanelas)
    if (entrada.Janela && !entrada.Fechada && entrada.Form == form) return entrada.Janela;
  return nullptr;
}

// Matches by the raw key, which still works after the window itself is gone.
TnFrmMenuMorvane::TnJanela *TnFrmMenuMorvane::Entrada(const QObject *janela) {
  for (TnJanela &entrada : FJanelas)
    if (janela && entrada.Chave == janela) return &entrada;
  return nullptr;
}

void TnFrmMenuMorvane::JanelaDestruida(const QObject *janela) {
  TnDataModule *modulo = nullptr;
  for (const TnJanela &entrada : std::as_const(FJanelas))
    if (entrada.Chave == janela) modulo = entrada.Modulo;
  FJanelas.removeIf([janela](const TnJanela &entrada) { return entrada.Chave == janela; });
  if (modulo) QTimer::singleShot(0, this, [this, modulo] { nExecutarProtegido([&] { LiberarModulo(modulo); }); });
}

void TnFrmMenuMorvane::LiberarModulo(TnDataModule *modulo) {
  // Viva keeps a module already freed elsewhere from being freed a second time.
  if (modulo && TnRegistro::Instancia().Viva(modulo)) nLiberarDM(modulo);
}

bool TnFrmMenuMorvane::eventFilter(QObject *objeto, QEvent *evento) {
  // While FecharJanelas deletes the windows, close events pass through without asking any form.
  if (evento->type() != QEvent::Close || FFechandoTudo) return QMainWindow::eventFilter(objeto, evento);
  TnJanela *entrada = Entrada(objeto);
  if (!entrada) return QMainWindow::eventFilter(objeto, evento);
  // The form decides (OnCloseQuery); a refusal keeps the window and what was typed.
  TnFrmVisual *form = entrada->Form;
  // Only a visible form is asked; if Fechar(mrCancel) returns false or throws, the close is
  // ignored and the window stays.
  if (form && form->Visible()) {
    bool fechou = false;
    nExecutarProtegido([&] { fechou = form->Fechar(mrCancel); });
    if (!fechou) {
      evento->ignore();
      return true;
    }
  }
  // The window (deleted on close) takes the view along; the module goes
  // once the window is destroyed (JanelaDestruida).
  entrada->Fechada = true;
  return QMainWindow::eventFilter(objeto, evento);
}

void TnFrmMenuMorvane::FecharJanelas() {
  FFechandoTudo = true;
  // A copy is taken and FJanelas emptied first, so the JanelaDestruida call from each delete finds
  // no entry; the modules, including those of windowless entries, are freed here instead.
  const QList<TnJanela> janelas = FJanelas;
  FJanelas.clear();
  for (const TnJanela &entrada : janelas) delete entrada.Janela.data();
  for (const TnJanela &entrada : janelas) nExecutarProtegido([&] { LiberarModulo(entrada.Modulo); });
  FFechandoTudo = false;
}

void TnFrmMenuMorvane::closeEvent(QCloseEvent *evento) {
  // Every window is asked first; one that refuses keeps the program open.
  FAreaMdi->closeAllSubWindows();
  for (QMdiSubWindow *janela : FAreaMdi->subWindowList()) {
    if (janela->isVisible()) {
      evento->ignore();
      return;
    }
  }
  QMainWindow::closeEvent(evento);
}
