// The withdrawal dialog drawn with Qt, driven with keys and the mouse: the
// date typed as every date of the program, the keyboard back on a refused
// field, and a window that shows its fields and title whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "mVoxSDadosBaixa_U.h"
#include "nBancoTeste_U.h"
#include "nDialogosQt_U.h"
#include "nEditData_U.h"
#include "nVisaoFormTeste_U.h"

namespace {

// The sample office: users 1 and 2, the clock at 2026-12-01 09:30.
class DadosBaixaQtTeste : public TnBancoTeste {
 protected:
  void SetUp() override {
    TnBancoTeste::SetUp();
    FAnterior = nSetDialogos(&FDialogos);
  }
  void TearDown() override {
    nSetDialogos(FAnterior);
    TnBancoTeste::TearDown();
  }
  TnDialogosQt FDialogos;
  TnDialogos *FAnterior = nullptr;
};

TEST_F(DadosBaixaQtTeste, TheDeliveryDateIsTypedThroughTheMaskAndARefusalPutsTheKeyboardOnTheFieldRefused) {
  QString pessoa;
  int usuario = 0;
  QDateTime momento;
  QString vistoNaData;
  QString mensagem;
  QString focoDepoisDaRecusa;
  bool selecionadoDepoisDaRecusa = false;
  nAoAbrirModal([&](QWidget *janela) {
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    auto *data = janela->findChild<TnEditData *>(QStringLiteral("Data Entrega"));
    auto *responsavel = janela->findChild<QLineEdit *>(QStringLiteral("Responsável Recebimento"));
    auto *hora = janela->findChild<QLineEdit *>(QStringLiteral("Hora Entrega"));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(responsavel, nullptr);
    ASSERT_NE(hora, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("01/12/2026"));
    QTest::mouseClick(responsavel, Qt::LeftButton);
    QTest::keyClicks(responsavel, QStringLiteral("Ana Lima"));
    // An impossible date, typed as digits: the mask puts the slashes.
    QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(4, data->height() / 2));
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, QStringLiteral("31022026"));
    vistoNaData = data->text();
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_TRUE(hora->hasFocus());
    // Enter in the last field presses OK: refused, told, and back on the date.
    nAoAbrirModal(
        [&](QWidget *caixa) {
          if (auto *mb = qobject_cast<QMessageBox *>(caixa)) {
            mensagem = mb->text();
            mb->buttons().first()->click();
          }
        },
        janela);
    QTest::keyClick(hora, Qt::Key_Return);
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    focoDepoisDaRecusa = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    selecionadoDepoisDaRecusa = data->selectedText() == data->text();
    // Typed again with the slashes, the date is taken.
    QTest::keyClicks(data, QStringLiteral("10/12/2026"));
    QTest::keyClick(data, Qt::Key_Return);
    QTest::keyClick(hora, Qt::Key_Return);
  });
  ASSERT_TRUE(PegarDadosBaixa(1, pessoa, usuario, momento, 2, 1));
  EXPECT_EQ(vistoNaData, QStringLiteral("31/02/2026"));
  EXPECT_EQ(mensagem, QStringLiteral("Data de entrega inválida."));
  EXPECT_EQ(focoDepoisDaRecusa, QStringLiteral("Data Entrega"));
  EXPECT_TRUE(selecionadoDepoisDaRecusa);
  EXPECT_EQ(pessoa, QStringLiteral("Ana Lima"));
  EXPECT_EQ(usuario, 1);
  EXPECT_EQ(momento, QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
}

// The window shows every field whole without scrolling sideways, and is as
// wide as its title.
TEST_F(DadosBaixaQtTeste, TheWindowFitsItsFieldsAndItsTitle) {
  QString pessoa;
  int usuario = 0;
  QDateTime momento;
  nAoAbrirModal([&](QWidget *janela) {
    auto *rolagem = janela->findChild<QScrollArea *>();
    ASSERT_NE(rolagem, nullptr);
    QWidget *area = rolagem->widget();
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
    EXPECT_GE(rolagem->viewport()->width(), area->minimumSizeHint().width());
    EXPECT_GE(rolagem->viewport()->height(), area->minimumSizeHint().height());
    for (QLineEdit *editor : area->findChildren<QLineEdit *>()) {
      SCOPED_TRACE(editor->objectName().toStdString());
      EXPECT_GE(editor->width(), editor->minimumSizeHint().width());
      EXPECT_LE(editor->mapTo(area, QPoint(editor->width(), 0)).x(), rolagem->viewport()->width());
    }
    QFont negrito = janela->font();
    negrito.setBold(true);
    EXPECT_GE(janela->width(), QFontMetrics(negrito).horizontalAdvance(janela->windowTitle()));
    janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
  });
  EXPECT_FALSE(PegarDadosBaixa(2, pessoa, usuario, momento, 1234, 999));
}

}  // namespace
