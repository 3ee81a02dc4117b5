/*
 * Builds the lookup window for a TnFrmConGrid: an order combo and a search box above the grid
 * view, with Escolher and Fechar below. Order changes, searches and both buttons call the form
 * through nExecutarProtegido. After an order change, or a key sent to the grid, the grid view is
 * refreshed with Atualizar. Text typed on the grid is moved into the search box through the grid's
 * OnPesquisar callback, and the box's event filter sends the keys it should not keep back to the
 * grid.
 */
#include "nVisaoConGrid_U.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "nDBGrid_U.h"
#include "nFrmConGrid_U.h"
#include "nFrmVisual_U.h"
#include "nGuarda_U.h"
#include "nVisaoGrid_U.h"

TnVisaoConGrid::TnVisaoConGrid(TnFrmConGrid *form, QWidget *parent)
    : QWidget(parent),
      FForm(form),
      FOrdem(new QComboBox(this)),
      FPesquisa(new QLineEdit(this)),
      FVisaoGrid(new TnVisaoGrid(form->Grid(), this)),
      FEscolher(new QPushButton(QStringLiteral("Escolher"), this)),
      FFechar(new QPushButton(QStringLiteral("Fechar"), this)) {
  setObjectName(QStringLiteral("visaoConGrid"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto *topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Ordem:"), this));
  topo->addWidget(FOrdem);
  topo->addWidget(new QLabel(QStringLiteral("Pesquisar:"), this));
  topo->addWidget(FPesquisa, 1);
  layout->addLayout(topo);
  layout->addWidget(FVisaoGrid, 1);
  auto *base = new QHBoxLayout;
  base->addStretch(1);
  base->addWidget(FEscolher);
  base->addWidget(FFechar);
  layout->addLayout(base);

  for (const TnDefAdic::TnOrdem &ordem : form->Ordens()) FOrdem->addItem(ordem.Caption);
  FOrdem->setVisible(!form->Ordens().isEmpty());
  // A negative OrdemAtual leaves the combo on whatever index it already has.
  if (form->OrdemAtual() >= 0) FOrdem->setCurrentIndex(form->OrdemAtual());
  connect(FOrdem, &QComboBox::activated, this, [this](int indice) {
    nExecutarProtegido([&] { FForm->SetOrdem(indice); });
    // The order change moves rows the view already shows, so it reads them again.
    FVisaoGrid->Atualizar();
  });
  connect(FPesquisa, &QLineEdit::textEdited, this, [this](const QString &texto) {
    // Emptying the box does not search; the grid keeps its current row.
    if (!texto.isEmpty()) nExecutarProtegido([&] { FForm->Pesquisar(texto); });
  });
  FPesquisa->installEventFilter(this);
  // Text typed on the list goes to the search box, which searches with it
  // and takes the keys that follow.
  form->Grid()->OnPesquisar = [caixa = QPointer<QLineEdit>(FPesquisa), form](TnDBGridEh &, const QString &digitado) {
    if (!caixa) return;
    caixa->setFocus(Qt::OtherFocusReason);
    caixa->setText(digitado);
    // The cursor goes to the end so the next keys append to the typed text.
    caixa->end(false);
    form->Pesquisar(digitado);
  };
  connect(FEscolher, &QPushButton::clicked, this, [this] { nExecutarProtegido([this] { FForm->Escolher(); }); });
  connect(FFechar, &QPushButton::clicked, this, [this] { nExecutarProtegido([this] { FForm->Fechar(mrCancel); }); });
  FVisaoGrid->Tabela()->setFocus();
}

// Keys in the search box that belong to the grid: Enter chooses, Esc closes,
// Up and Down move the row.
bool TnVisaoConGrid::eventFilter(QObject *objeto, QEvent *evento) {
  if (objeto == FPesquisa && evento->type() == QEvent::KeyPress) {
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int key = nTeclaVirtual(tecla->key());
    if (key == nTeclaEnter || key == nTeclaEsc || key == 38 || key == 40) {
      FForm->Grid()->PressionarTecla(key, nShiftState(tecla->modifiers()));
      // PressionarTecla works on the grid model directly, so the view is refreshed here.
      FVisaoGrid->Atualizar();
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

QWidget *nCriarVisaoConGrid(TnFrmConGrid *form, QWidget *parent) { return new TnVisaoConGrid(form, parent); }
