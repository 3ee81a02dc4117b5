// The commands' keys on the module's own screens, as a clerk uses them:
// "Caixas de Documentos" with the keyboard in a field, a competence refused
// and given up, and "Baixar Protocolo" with the keyboard in a parameter.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "mVoxDPBaixarProtocolo_U.h"
#include "mVoxProtocoloTeste_U.h"
#include "mVoxTelaProcessoTeste_U.h"
#include "nEditData_U.h"
#include "nVisaoCadastro_U.h"

namespace {

// Fixture that puts the "TmVoxDMProtocoloDocCaixa" register in a window of its own, beside the
// process view the base fixture holds.
class TeclasComandoTelaTeste : public TmVoxTelaProcessoTeste {
 protected:
  void TearDown() override {
    // The boxes window must close before the base TearDown resets the dialogs and uninstalls the
    // Qt layer.
    FJanela.reset();
    TmVoxTelaProcessoTeste::TearDown();
  }
  // "Caixas de Documentos" on screen, on its stored box 1.
  TnVisaoCadastro *MostrarCaixas() {
    FCaixas = Criar(QStringLiteral("TmVoxDMProtocoloDocCaixa"));
    // A null data module ends here; each test's ASSERT_NE on the returned view then stops it.
    if (!FCaixas) return nullptr;
    FJanela.reset(nCriarVisao(FCaixas->CriarForm()));
    FJanela->resize(800, 600);
    FJanela->show();
    QApplication::setActiveWindow(FJanela.get());
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function; the window must
    // be active for the simulated keys to arrive.
    EXPECT_TRUE(QTest::qWaitForWindowActive(FJanela.get()));
    // Null when the window built is not a register view.
    return dynamic_cast<TnVisaoCadastro *>(FJanela.get());
  }
  QLineEdit *Campo(const char *nome) {
    // Precondition: MostrarCaixas returned a view. Null when the field's widget is missing or not
    // a QLineEdit.
    return qobject_cast<QLineEdit *>(dynamic_cast<TnVisaoCadastro *>(FJanela.get())->Widget(QString::fromLatin1(nome)));
  }
  // Types into a field as the clerk does: a click, the old text selected
  // and replaced.
  void Digitar(const char *nome, const QString &texto) {
    QLineEdit *campo = Campo(nome);
    ASSERT_NE(campo, nullptr) << nome;
    // A click 6 pixels in, halfway down, lands inside the text, as a clerk's click does.
    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(6, campo->height() / 2));
    // Ctrl+A selects the old text so the typed keys replace it instead of adding to it.
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, texto);
  }
  QString Caixas() {
    // The dataset's rows in memory, as opposed to CaixasNoBanco, which reads what was written.
    return Linhas(*FCaixas->nClientDataSet, {QStringLiteral("CODIGOCAIXA"), QStringLiteral("CODIGOEMPRESA"),
                                             QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOLOCAL")})
        .join(QStringLiteral(" / "));
  }
  QString CaixasNoBanco() {
    QStringList linhas;
    // Read straight from the table and ordered by code, so the string is stable: after the new box
    // it is "1|2|1|1 / 2|2|2|1".
    QSqlQuery consulta = nDMConexao()->Executar(
        QStringLiteral("select CODIGOCAIXA, CODIGOEMPRESA, CODIGOESTAB, CODIGOLOCAL from PROTOCOLODOCCAIXA "
                       "order by CODIGOCAIXA"));
    while (consulta.next())
      linhas << QStringLiteral("%1|%2|%3|%4")
                    .arg(consulta.value(0).toString(), consulta.value(1).toString(), consulta.value(2).toString(),
                         consulta.value(3).toString());
    return linhas.join(QStringLiteral(" / "));
  }
  QToolButton *Botao(TnVisaoForm &visao, const char *acao) {
    // Maps the form's action, by name, to the QAction on the view's toolbar, then to the button Qt
    // made for it; null when either is missing.
    QAction *action = visao.ActionDaActionForm(visao.Form()->Action(QString::fromLatin1(acao)));
    return action ? qobject_cast<QToolButton *>(visao.ToolBar()->widgetForAction(action)) : nullptr;
  }

  TnDMClientDataSet *FCaixas = nullptr;
  // Owns the boxes window; reset in TearDown.
  std::unique_ptr<QWidget> FJanela;
};

// With the keyboard in the establishment of box 1, Ctrl+Ins copied the
// field: the new box's values went into box 1 and one more F2 saved them.
TEST_F(TeclasComandoTelaTeste, CtrlInsInABoxFieldStartsANewBoxAndBoxOneStaysAsStored) {
  ASSERT_NE(MostrarCaixas(), nullptr);
  ASSERT_EQ(CaixasNoBanco(), QStringLiteral("1|2|1|1"));
  // A known clipboard text shows whether Ctrl+Ins was taken as the line edit's Copy: it has to
  // stay "antes".
  QApplication::clipboard()->setText(QStringLiteral("antes"));
  QLineEdit *estab = Campo("CODIGOESTAB");
  QTest::mouseClick(estab, Qt::LeftButton, Qt::NoModifier, QPoint(6, estab->height() / 2));
  QTest::keyClick(estab, Qt::Key_Insert, Qt::ControlModifier);
  // Ctrl+Ins reached the insert command: the dataset is in Insert, not editing box 1.
  ASSERT_EQ(FCaixas->nClientDataSet->State(), TnDataSetState::Insert);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
  Digitar("CODIGOEMPRESA", QStringLiteral("2"));
  Digitar("CODIGOESTAB", QStringLiteral("2"));
  // Competences are typed as six digits; the field shows them as month/year.
  Digitar("COMPETINICIAL", QStringLiteral("012026"));
  Digitar("COMPETFINAL", QStringLiteral("062026"));
  Digitar("CODIGOLOCAL", QStringLiteral("1"));
  // F2 in the last field posts the new box.
  QTest::keyClick(Campo("CODIGOLOCAL"), Qt::Key_F2);
  EXPECT_EQ(FCaixas->nClientDataSet->State(), TnDataSetState::Browse);
  // Box 2 is stored with company 2, establishment 2 and place 1, and box 1 is unchanged.
  EXPECT_EQ(CaixasNoBanco(), QStringLiteral("1|2|1|1 / 2|2|2|1"));
  EXPECT_TRUE(Dialogos().Textos().isEmpty()) << Dialogos().Textos().join(" / ").toStdString();
}

// "21/2026" in the first competence held the box: neither Esc nor Cancelar
// let it go.
TEST_F(TeclasComandoTelaTeste, ARefusedCompetenceIsGivenUpWithEscAndCancelarRevertsTheBox) {
  TnVisaoCadastro *visao = MostrarCaixas();
  ASSERT_NE(visao, nullptr);
  Dialogos().SetAceitarMensagens(true);
  // Typing the establishment puts box 1 in edit, which Cancelar later reverts.
  Digitar("CODIGOESTAB", QStringLiteral("2"));
  QTest::keyClick(Campo("CODIGOESTAB"), Qt::Key_Return);
  Digitar("COMPETINICIAL", QStringLiteral("212026"));
  // Return leaves the field; month 21 is refused with exactly one message.
  QTest::keyClick(Campo("COMPETINICIAL"), Qt::Key_Return);
  ASSERT_EQ(Dialogos().Textos().size(), 1);
  Dialogos().Limpar();
  EXPECT_EQ(Campo("COMPETINICIAL")->text(), QStringLiteral("21/2026"));
  // Esc gives up the refused text and brings back the stored 01/2026.
  QTest::keyClick(Campo("COMPETINICIAL"), Qt::Key_Escape);
  EXPECT_EQ(Campo("COMPETINICIAL")->text(), QStringLiteral("01/2026"));
  QTest::keyClick(Campo("COMPETINICIAL"), Qt::Key_Tab);
  EXPECT_TRUE(Dialogos().Textos().isEmpty()) << Dialogos().Textos().join(" / ").toStdString();

  // Refused once more, then Cancelar: box 1 as stored, nothing written.
  Digitar("COMPETINICIAL", QStringLiteral("212026"));
  QTest::keyClick(Campo("COMPETINICIAL"), Qt::Key_Return);
  ASSERT_EQ(Dialogos().Textos().size(), 1);
  Dialogos().Limpar();
  // Cancelar drops the whole edit, so the establishment typed as 2 returns to 1 as well.
  QTest::mouseClick(Botao(*visao, "actDataSetCancel"), Qt::LeftButton);
  EXPECT_EQ(FCaixas->nClientDataSet->State(), TnDataSetState::Browse);
  EXPECT_EQ(Caixas(), QStringLiteral("1|2|1|1"));
  EXPECT_EQ(Campo("CODIGOESTAB")->text(), QStringLiteral("1"));
  EXPECT_EQ(Campo("COMPETINICIAL")->text(), QStringLiteral("01/2026"));
  // Leaving the field after the cancel must raise no message and write nothing.
  QTest::keyClick(Campo("COMPETINICIAL"), Qt::Key_Tab);
  EXPECT_EQ(CaixasNoBanco(), QStringLiteral("1|2|1|1"));
  EXPECT_TRUE(Dialogos().Textos().isEmpty()) << Dialogos().Textos().join(" / ").toStdString();
}

TEST_F(TeclasComandoTelaTeste, TheBoxesButtonsNameTheirKeys) {
  TnVisaoCadastro *visao = MostrarCaixas();
  ASSERT_NE(visao, nullptr);
  // Each tooltip carries the key of its command.
  EXPECT_EQ(Botao(*visao, "actDataSetPost")->toolTip(), QStringLiteral("Gravar (F2)"));
  EXPECT_EQ(Botao(*visao, "actDataSetInsert")->toolTip(), QStringLiteral("Incluir (Ctrl+Ins)"));
  EXPECT_EQ(Botao(*visao, "actDataSetDelete")->toolTip(), QStringLiteral("Excluir (Ctrl+Del)"));
}

// Baixar Protocolo's Ctrl+Ins (mark every row) from a parameter, where the
// line edit took it for Copy; its buttons name their keys.
TEST_F(TeclasComandoTelaTeste, BaixarProtocolosKeysWorkFromAParameterAndAreNamed) {
  // Two open protocols, 10 and 11, dated 10/11/2026, with every other column at the struct's
  // defaults.
  for (int codigo : {10, 11}) InserirProtocoloTeste({.Codigo = codigo, .Data = QDate(2026, 11, 10)});
  auto *processo = Mostrar<TmVoxDPBaixarProtocolo>(QStringLiteral("TmVoxDPBaixarProtocolo"));
  ASSERT_NE(processo, nullptr);
  QLineEdit *protocolo = FVisao->TextoParametro(QStringLiteral("pCodigoProtocolo"));
  ASSERT_NE(protocolo, nullptr);
  QTest::mouseClick(protocolo, Qt::LeftButton, Qt::NoModifier, QPoint(6, protocolo->height() / 2));
  // F9 in the parameter runs the process and lists both protocols.
  QTest::keyClick(protocolo, Qt::Key_F9);
  ASSERT_EQ(Tabela()->model()->rowCount(), 2);
  const int baixar = IndiceColuna(QStringLiteral("Baixar"));
  ASSERT_GE(baixar, 0);
  // The keyboard is put back in the parameter, where the line edit would otherwise take Ctrl+Ins
  // as Copy.
  FVisao->FocarParametro(processo->npqPowerParam().Param(QStringLiteral("pCodigoProtocolo")));
  ASSERT_TRUE(protocolo->hasFocus());
  QTest::keyClick(protocolo, Qt::Key_Insert, Qt::ControlModifier);
  // Ctrl+Ins marks both rows "Sim".
  EXPECT_EQ(Coluna(baixar), (QStringList{"Sim", "Sim"}));

  QStringList dicas;
  // Only visible actions that have a shortcut count, so hidden or keyless ones never satisfy the
  // checks below.
  for (QAction *acao : FVisao->ToolBar()->actions())
    if (acao->isVisible() && !acao->shortcut().isEmpty()) dicas << acao->toolTip();
  EXPECT_TRUE(dicas.contains(QStringLiteral("Marcar todas para Sim ou para Não (Ctrl+Ins)")))
      << dicas.join(" / ").toStdString();
  EXPECT_TRUE(dicas.contains(QStringLiteral("Gravar as alterações (Ctrl+G)"))) << dicas.join(" / ").toStdString();
  EXPECT_TRUE(dicas.contains(QStringLiteral("Executar o processo (F9)"))) << dicas.join(" / ").toStdString();
}

}  // namespace
