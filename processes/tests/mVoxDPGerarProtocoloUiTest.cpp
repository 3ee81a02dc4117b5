// "Gerar Protocolo" on screen, driven with the keyboard: the office's
// invoices of November, one of them paid in two installments.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QTableView>
#include <QTest>

#include "mVoxDPGerarProtocolo_U.h"
#include "mVoxTelaProcessoTeste_U.h"
#include "nSQLFuncoes_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

class GerarProtocoloTelaUiTeste : public TmVoxTelaProcessoTeste {
 protected:
  // Runs the base fixture's setup first, then shows the protocol-generation screen; the ASSERT
  // stops the test when nothing is shown, so every later use of FProcesso can assume a live
  // process.
  void SetUp() override {
    TmVoxTelaProcessoTeste::SetUp();
    FProcesso = Mostrar<TmVoxDPGerarProtocolo>(QStringLiteral("TmVoxDPGerarProtocolo"));
    ASSERT_NE(FProcesso, nullptr);
  }
  // Writes one search parameter as text into the process's parameter set. The test sets them all
  // before F9, because the search reads them when it runs.
  void Parametro(const char *alias, const QString &valor) {
    FProcesso->npqPowerParam().Param(QLatin1String(alias))->SetAsString(valor);
  }
  // The proposals' table.
  QTableView *Propostas() const {
    // Finds the grid by its object name under FVisao. If no such widget exists, or it is not a
    // TnVisaoGrid, the function returns null, and the test asserts against that before using the
    // table.
    auto *grid = dynamic_cast<TnVisaoGrid *>(FVisao->findChild<QWidget *>(QStringLiteral("nDBGridEh")));
    return grid ? grid->Tabela() : nullptr;
  }

  TmVoxDPGerarProtocolo *FProcesso = nullptr;
};

// Both items of the invoice are marked with "Selecionar todos." (Ctrl+Ins)
// and saved with Ctrl+G: the invoice holds the protocol and the last item.
TEST_F(GerarProtocoloTelaUiTeste, AnInvoiceInTwoInstallmentsMarkedWithCtrlInsIsSavedWithCtrlG) {
  // Invoice NFS 2001 of office 1 for 200.00, issued inside the searched November range. It is the
  // source of both installment items.
  ExecutarSQLDireto(
      QStringLiteral("insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, DATAEMISSAONS, "
                     "VALORLIQUIDO, VISTAPRAZO, CANCELADANS) values (1, 'NFS', 2001, :d, '200.00', 1, 0)"),
      {QDate(2026, 11, 5)});
  // Two receivables of 100.00 each, tied to the same invoice: 2 × 100.00 matches the invoice's
  // 200.00, and both fall inside the searched dates.
  for (const char *parcela : {"NFS-2001-1", "NFS-2001-2"})
    ExecutarSQLDireto(QStringLiteral("insert into CONTARECEBER (CODIGOESCRIT, NUMERODCTOCR, SERIENS, NUMERONS, "
                                     "CODIGOCLIENTE, DATAEMISSAOCR, DATAVCTOCR, VALORCR, NOSSONUMERO) values (1, :d, "
                                     "'NFS', 2001, 2, :e, :v, '100.00', 95)"),
                      {QString::fromLatin1(parcela), QDate(2026, 11, 5), QDate(2026, 11, 25)});
  Parametro("pDataInicial", QStringLiteral("01/11/2026"));
  Parametro("pDataFinal", QStringLiteral("30/11/2026"));
  Parametro("pTipo", QStringLiteral("11"));
  Parametro("pListarDebitos", QStringLiteral("0"));
  Parametro("pCodigoEmpresa", QStringLiteral("1"));
  // F9 runs the search with the parameters set above. The proposals then appear in the grid that
  // Propostas finds.
  QTest::keyClick(FVisao.get(), Qt::Key_F9);
  QTableView *tabela = Propostas();
  ASSERT_NE(tabela, nullptr);
  // The row count must be exact before marking, so that Ctrl+Ins is known to mark every row that
  // the search produced.
  ASSERT_EQ(tabela->model()->rowCount(), 3);

  // The keys go to the table, so the table takes focus first. Otherwise Ctrl+Ins and Ctrl+G would
  // reach another widget.
  tabela->setFocus();
  QTest::keyClick(tabela, Qt::Key_Insert, Qt::ControlModifier);
  QTest::keyClick(tabela, Qt::Key_G, Qt::ControlModifier);
  // A save that succeeds raises no dialog; any text here would be an error or a question left
  // unanswered.
  EXPECT_EQ(Dialogos().Textos(), QStringList());
  EXPECT_EQ(tabela->model()->rowCount(), 0);
  // The protocol is read back from the invoice row, because the save is what writes it there.
  const qint64 protocolo =
      Valor(QStringLiteral("select CODIGOPROTOCOLO from SERVICONOTA where NUMERONS = 2001")).toLongLong();
  // The origin key carries the parameters traced through: type 11, office 1, series NFS, number
  // 2001. Both installments give items with that same key.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLOITEM"),
                   QStringLiteral("CODIGOPROTOCOLO = %1 and CHAVEORIGEM = 'FIN;11;1;NFS;2001'").arg(protocolo)),
            2);
  // The invoice's item stamp must equal the highest item number of its protocol. Each installment
  // stamps the invoice in turn, so the later item is the one left.
  EXPECT_EQ(Valor(QStringLiteral("select SEQITEMPRO from SERVICONOTA where NUMERONS = 2001")).toInt(),
            Valor(QStringLiteral("select max(SEQITEMPRO) from PROTOCOLOITEM where CODIGOPROTOCOLO = :p"), {protocolo})
                .toInt());
  // After the save, no wait cursor may be left pushed on the application.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
