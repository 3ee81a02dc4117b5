// "Consulta de Protocolos Baixados/Recebidos" on screen, driven with the
// keyboard and the mouse.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "mVoxDPConsultaProtocoloBase_U.h"
#include "mVoxProtocoloTeste_U.h"
#include "mVoxTelaProcessoTeste_U.h"

namespace {

// Both protocols are dated 2 Nov and carry both stamps, so the withdrawn consultation lists both
// when the range 30-31 is typed.
class ConsultaProtocoloTelaTeste : public TmVoxTelaProcessoTeste {
 protected:
  void SetUp() override {
    TmVoxTelaProcessoTeste::SetUp();
    const QVariant momento(QDateTime(QDate(2026, 11, 28), QTime(17, 5)));
    for (qint64 codigo : {30, 31})
      InserirProtocoloTeste({.Codigo = codigo, .Data = QDate(2026, 11, 2), .Entrega = momento, .Baixa = momento});
    // The register's form is "shown" by noting which protocol it holds.
    FModalAnterior = nSetExecutarFormModal([this](TnFrmVisual &form) {
      auto *dm = dynamic_cast<TnDMClientDataSet *>(form.DataModule());
      FAbertos << Linhas(*dm->nClientDataSet, {"CODIGOPROTOCOLO"}).join(u',');
      form.Fechar(mrOk);
    });
    // Mostrar opens the screen for the named class; a null result ends SetUp before any test uses
    // FConsulta.
    FConsulta = Mostrar<TmVoxDPConsultaProtocoloBase>(QStringLiteral("TmVoxDPConsultaProtocoloBaixado"));
    ASSERT_NE(FConsulta, nullptr);
  }
  void TearDown() override {
    nSetExecutarFormModal(FModalAnterior);
    TmVoxTelaProcessoTeste::TearDown();
  }

  TnExecutarFormModal FModalAnterior;
  QStringList FAbertos;
  TmVoxDPConsultaProtocoloBase *FConsulta = nullptr;
};

TEST_F(ConsultaProtocoloTelaTeste, TheUserTypesTheProtocolsRunsAndOpensOneByDoubleClickOrCtrlEnter) {
  QLineEdit *protocolos = FVisao->TextoParametro(QStringLiteral("pCodigoProtocolo"));
  ASSERT_NE(protocolos, nullptr);
  protocolos->setFocus();
  QTest::keyClicks(protocolos, QStringLiteral("30-31"));
  // F9 is pressed while the editor has focus; the test then expects a result grid with two rows.
  QTest::keyClick(protocolos, Qt::Key_F9);
  QTableView *tabela = Tabela();
  ASSERT_NE(tabela, nullptr);
  ASSERT_EQ(tabela->model()->rowCount(), 2);

  Dialogos().ResponderTexto(QStringLiteral("Ok"));
  // The test does not rely on row order; column 0 tells which row holds 31.
  const int linha31 = tabela->model()->index(0, 0).data().toString() == QLatin1String("31") ? 0 : 1;
  const QPoint celula = tabela->visualRect(tabela->model()->index(linha31, 0)).center();
  // A single click selects the row first, so the double click opens the register on that row.
  QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, celula);
  QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, celula);
  // The hook turned the opened register's codes into one entry, "31", so the register held only
  // that protocol.
  EXPECT_EQ(FAbertos, QStringList{"31"});
  EXPECT_EQ(Dialogos().Textos(),
            QStringList{QStringLiteral("As alterações feitas no cadastro somente serão visualizadas na consulta quando "
                                       "o processo for executado novamente.")});

  // Ctrl+Enter from the grid, on the other row; the reminder is not repeated.
  tabela->setFocus();
  // Moves to the other row: down when 31 is at the top, up otherwise.
  QTest::keyClick(tabela, linha31 == 0 ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(tabela, Qt::Key_Return, Qt::ControlModifier);
  // The second opening adds "30" after "31".
  EXPECT_EQ(FAbertos, (QStringList{"31", "30"}));
  EXPECT_FALSE(nDMConexao()->Selecao().TemParam(QStringLiteral("CODIGOPROTOCOLO")));
}

// An impossible date typed through the mask is refused on its own editor;
// the list is not filled with every protocol.
TEST_F(ConsultaProtocoloTelaTeste, AnImpossibleDateIsRefusedAndTheKeyboardGoesBackToIt) {
  QLineEdit *protocolos = FVisao->TextoParametro(QStringLiteral("pCodigoProtocolo"));
  QLineEdit *inicial = FVisao->TextoParametro(QStringLiteral("pDataLctoInicial"));
  ASSERT_NE(protocolos, nullptr);
  ASSERT_NE(inicial, nullptr);
  protocolos->setFocus();
  QTest::keyClicks(protocolos, QStringLiteral("30-31"));
  // Clicking at x = 4 puts the cursor at the start of the mask, so the eight digits land as
  // "31/02/2026".
  QTest::mouseClick(inicial, Qt::LeftButton, {}, QPoint(4, inicial->height() / 2));
  QTest::keyClicks(inicial, QStringLiteral("31022026"));
  EXPECT_EQ(inicial->text(), QStringLiteral("31/02/2026"));
  // Answers the error dialog that the refused run shows.
  Dialogos().Responder(0);
  QTest::keyClick(inicial, Qt::Key_F9);
  EXPECT_EQ(Dialogos().Textos(),
            QStringList{QStringLiteral("'31/02/2026' não é uma data válida para Data Lcto Inicial.")});
  // Focus goes back to the editor that holds the bad date.
  EXPECT_TRUE(inicial->hasFocus());
  QTableView *tabela = Tabela();
  // Depending on the screen, the grid may not exist yet or may be empty; either way nothing was
  // listed.
  EXPECT_TRUE(!tabela || tabela->model()->rowCount() == 0);

  // Corrected, the run lists the protocols after that day.
  inicial->selectAll();
  QTest::keyClicks(inicial, QStringLiteral("01112026"));
  QTest::keyClick(inicial, Qt::Key_F9);
  ASSERT_NE(Tabela(), nullptr);
  // From 1 Nov, day excluded, both protocols dated 2 Nov are listed.
  EXPECT_EQ(Tabela()->model()->rowCount(), 2);
}

}  // namespace
