// The process screens open with the keyboard in their first parameter, and
// come back to it after a run's message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "mVoxTelaProcessoTeste_U.h"
#include "nDMPowerParam_U.h"
#include "npqParamItem_U.h"

namespace {

class TelaProcessoFocoTeste : public TmVoxTelaProcessoTeste, public ::testing::WithParamInterface<const char *> {
 protected:
  // The widget that takes the keys of the screen's first parameter.
  QWidget *PrimeiroEditor(TnDMPowerParam *processo) {
    const QList<TnpqParamItem *> parametros = processo->Form()->ParametrosExibidos();
    if (parametros.isEmpty()) return nullptr;
    const QString alias = parametros.first()->Alias();
    if (QLineEdit *texto = FVisao->TextoParametro(alias)) return texto;
    return FVisao->EditorParametro(alias);
  }
};

TEST_P(TelaProcessoFocoTeste, OpensWithTheKeyboardInTheFirstParameterAndTheFirstKeyReachesIt) {
  auto *processo = Mostrar<TnDMPowerParam>(QString::fromLatin1(GetParam()));
  ASSERT_NE(processo, nullptr);
  QWidget *primeiro = PrimeiroEditor(processo);
  ASSERT_NE(primeiro, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), primeiro);
  EXPECT_EQ(FVisao->Paginas()->currentIndex(), 0);
  if (auto *texto = qobject_cast<QLineEdit *>(primeiro)) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    EXPECT_TRUE(texto->text().contains(QLatin1Char('1')));
  } else if (auto *lista = qobject_cast<QComboBox *>(primeiro)) {
    const int antes = lista->currentIndex();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_NE(lista->currentIndex(), antes);
  }
}

INSTANTIATE_TEST_SUITE_P(Processos, TelaProcessoFocoTeste,
                         ::testing::Values("TmVoxDPBaixarProtocolo", "TmVoxDPDocumentosPendentes",
                                           "TmVoxDPArquivarDocs", "TmVoxDPGerarProtocolo"));

class TelaProcessoRetornoTeste : public TmVoxTelaProcessoTeste {};

// A run refused with a message on another parameter leaves the keyboard in
// that one; the run that lists documents leaves it on the list.
TEST_F(TelaProcessoRetornoTeste, AfterARunsMessageTheKeyboardIsBackInAParameterOrOnTheList) {
  auto *processo = Mostrar<TnDMPowerParam>(QStringLiteral("TmVoxDPArquivarDocs"));
  ASSERT_NE(processo, nullptr);
  QLineEdit *caixa = FVisao->TextoParametro(QStringLiteral("pCodigoCaixaPro"));
  ASSERT_NE(caixa, nullptr);
  ASSERT_TRUE(caixa->hasFocus());
  Dialogos().Responder(0);
  QTest::keyClick(caixa, Qt::Key_F9);
  EXPECT_EQ(Dialogos().Textos(), QStringList{QStringLiteral("O parâmetro Caixa deve ser informado.")});
  EXPECT_EQ(QApplication::focusWidget(), caixa);

  QTest::keyClick(caixa, Qt::Key_1);
  QTest::keyClick(caixa, Qt::Key_F9);
  EXPECT_EQ(FVisao->Paginas()->currentIndex(), 1);
  ASSERT_NE(Tabela(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), Tabela());
}

}  // namespace
