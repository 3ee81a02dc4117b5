// The keys of a screen's commands as a keyboard user meets them: a command's
// key reaches it from a field, a grid or an open cell whose editor has a
// meaning of its own for the key (Ctrl+Insert copies, Ctrl+Z undoes); a
// refused value is given up with Esc or Cancelar; the buttons' tips name
// their keys. Real key and mouse events on activated windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <memory>

#include "nBancoTeste_U.h"
#include "nClasseInfo_U.h"
#include "nDBGrid_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDialogosTeste_U.h"
#include "nEditData_U.h"
#include "nFrmCadGrid_U.h"
#include "nFrmPowerParam_U.h"
#include "nParamsSalvosTeste_U.h"
#include "nRegistro_U.h"
#include "nUnidadeRegistro_U.h"
#include "nVisaoCadastro_U.h"
#include "nVisaoFormTeste_U.h"
#include "nVisaoGrid_U.h"
#include "nVisaoPowerParam_U.h"
#include "npqParamItem_U.h"

namespace {

void Ativar(QWidget *janela) {
  janela->show();
  QApplication::setActiveWindow(janela);
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
}

void Clicar(QWidget *alvo) { QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, QPoint(8, alvo->height() / 2)); }

// The tip the mouse resting on a tool button shows.
QString DicaSobOMouse(QToolButton *botao) {
  QHelpEvent pedido(QEvent::ToolTip, QPoint(4, 4), botao->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(botao, &pedido);
  const QString texto = QToolTip::text();
  QToolTip::hideText();
  return texto;
}

QToolButton *BotaoDe(TnVisaoForm &visao, QAction *acao) {
  return acao ? qobject_cast<QToolButton *>(visao.ToolBar()->widgetForAction(acao)) : nullptr;
}

// --- a register form

class TeclasComandoCadastro : public TnVisaoCadastroFixture {
 protected:
  void SetUp() override {
    Montar(false);
    Ativar(FVisao.get());
  }
  QLineEdit *Texto(const char *nome) { return qobject_cast<QLineEdit *>(FVisao->Widget(QString::fromLatin1(nome))); }
  TnEditData *Data() { return dynamic_cast<TnEditData *>(FVisao->Widget(QStringLiteral("DATA"))); }
  QToolButton *Botao(const char *acao) {
    return BotaoDe(*FVisao, FVisao->ActionDaActionForm(FForm->Action(QString::fromLatin1(acao))));
  }
  // Types an impossible date and confirms it: the field refuses it.
  void DigitarDataRecusada(TnDialogosTeste &dialogos) {
    Clicar(Data());
    QTest::keyClick(Data(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Data(), QStringLiteral("21132026"));
    QTest::keyClick(Data(), Qt::Key_Return);
    ASSERT_EQ(dialogos->Textos().size(), 1);
    dialogos->Limpar();
    ASSERT_EQ(Data()->text(), QStringLiteral("21/13/2026"));
  }
};

// With the keyboard in a field, Ctrl+Ins copied the field's text instead of
// starting a new record, and the keys meant for it went into the stored one.
TEST_F(TeclasComandoCadastro, CtrlInsFromAFieldStartsANewRecordAndTheTypingGoesThere) {
  QApplication::clipboard()->setText(QStringLiteral("antes"));
  Clicar(Texto("NOME"));
  QTest::keyClick(Texto("NOME"), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(FDados->State(), TnDataSetState::Insert);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
  EXPECT_TRUE(Texto("NOME")->text().isEmpty());
  // The keyboard is in the new record's first field, the code.
  ASSERT_EQ(QApplication::focusWidget(), Texto("CODIGO"));
  QTest::keyClicks(Texto("CODIGO"), QStringLiteral("3"));
  QTest::keyClick(Texto("CODIGO"), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Texto("NOME"));
  QTest::keyClicks(Texto("NOME"), QStringLiteral("Terceiro"));
  QTest::keyClick(Texto("NOME"), Qt::Key_F2);
  EXPECT_EQ(FDados->State(), TnDataSetState::Browse);
  EXPECT_EQ(FDados->RecordCount(), 3);
  EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Terceiro"));
  FDados->First();
  FVisao->Sincronizar();
  EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Cliente 1"));
  // The key's press reached no field: nothing typed elsewhere.
  EXPECT_EQ(Texto("NOME")->text(), QStringLiteral("Cliente 1"));
}

// "21/13/2026" in the date held the record: Esc did nothing and every
// command confirmed the date first and was refused again.
TEST_F(TeclasComandoCadastro, EscInAFieldHoldingARefusedDateShowsTheStoredDateAndFreesTheField) {
  TnDialogosTeste dialogos;
  dialogos->SetAceitarMensagens(true);
  DigitarDataRecusada(dialogos);
  QTest::keyClick(Data(), Qt::Key_Escape);
  EXPECT_EQ(Data()->text(), QStringLiteral("01/03/2026"));
  EXPECT_EQ(Campo("DATA")->AsDate(), QDate(2026, 3, 1));
  // The field is left, and F2 saves, with no word of the refused date.
  QTest::keyClick(Data(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("OBS"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  EXPECT_EQ(FDados->State(), TnDataSetState::Browse);
  EXPECT_TRUE(dialogos->Textos().isEmpty()) << dialogos->Textos().join(" / ").toStdString();

  // With nothing typed, Esc changes nothing.
  Clicar(Texto("NOME"));
  QTest::keyClick(Texto("NOME"), Qt::Key_Escape);
  EXPECT_EQ(Texto("NOME")->text(), QStringLiteral("Cliente 1"));
  // Typing given up with Esc never reaches the record.
  QTest::keyClicks(Texto("NOME"), QStringLiteral("xyz"));
  QTest::keyClick(Texto("NOME"), Qt::Key_Escape);
  EXPECT_EQ(Texto("NOME")->text(), QStringLiteral("Cliente 1"));
  QTest::keyClick(Texto("NOME"), Qt::Key_Tab);
  EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Cliente 1"));
  EXPECT_EQ(FDados->State(), TnDataSetState::Browse);
}

TEST_F(TeclasComandoCadastro, CancelarRevertsTheRecordWhateverTheFieldHolds) {
  TnDialogosTeste dialogos;
  dialogos->SetAceitarMensagens(true);
  // A name typed and confirmed, then a refused date: the record is in edit.
  Clicar(Texto("NOME"));
  QTest::keyClick(Texto("NOME"), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Texto("NOME"), QStringLiteral("Mudado"));
  QTest::keyClick(Texto("NOME"), Qt::Key_Return);
  DigitarDataRecusada(dialogos);
  ASSERT_EQ(FDados->State(), TnDataSetState::Edit);
  QToolButton *cancelar = Botao("actDataSetCancel");
  ASSERT_NE(cancelar, nullptr);
  QTest::mouseClick(cancelar, Qt::LeftButton);
  EXPECT_EQ(FDados->State(), TnDataSetState::Browse);
  EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Cliente 1"));
  EXPECT_EQ(Texto("NOME")->text(), QStringLiteral("Cliente 1"));
  EXPECT_EQ(Data()->text(), QStringLiteral("01/03/2026"));
  QTest::keyClick(Data(), Qt::Key_Tab);
  EXPECT_TRUE(dialogos->Textos().isEmpty()) << dialogos->Textos().join(" / ").toStdString();

  // A new record given up the same way leaves the two stored ones.
  QTest::keyClick(Data(), Qt::Key_Insert, Qt::ControlModifier);
  ASSERT_EQ(FDados->State(), TnDataSetState::Insert);
  DigitarDataRecusada(dialogos);
  QTest::mouseClick(cancelar, Qt::LeftButton);
  EXPECT_EQ(FDados->State(), TnDataSetState::Browse);
  EXPECT_EQ(FDados->RecordCount(), 2);
  EXPECT_TRUE(dialogos->Textos().isEmpty()) << dialogos->Textos().join(" / ").toStdString();
}

TEST_F(TeclasComandoCadastro, EveryButtonWithAKeyNamesItInItsTip) {
  EXPECT_EQ(DicaSobOMouse(Botao("actDataSetPost")), QStringLiteral("Gravar (F2)"));
  EXPECT_EQ(DicaSobOMouse(Botao("actDataSetInsert")), QStringLiteral("Incluir (Ctrl+Ins)"));
  EXPECT_EQ(DicaSobOMouse(Botao("actDataSetRefresh")), QStringLiteral("Atualizar (F5)"));
  // A button without a key keeps its caption alone.
  EXPECT_EQ(DicaSobOMouse(Botao("actDataSetCancel")), QStringLiteral("Cancelar"));
  // A module's button with a hint and a key, added after the view opened.
  FForm->CriarToolButton(
      QStringLiteral("Baixar"), QStringLiteral("Baixar o protocolo"), 65, [](QObject *) {}, QStringLiteral("Shift+F6"));
  FVisao->Sincronizar();
  QToolButton *baixar = BotaoDe(*FVisao, FVisao->ActionDoBotao(FForm->ToolButton(QStringLiteral("Baixar"))));
  ASSERT_NE(baixar, nullptr);
  EXPECT_EQ(DicaSobOMouse(baixar), QStringLiteral("Baixar o protocolo (Shift+F6)"));
  for (QAction *acao : FVisao->ToolBar()->actions())
    if (!acao->isSeparator() && !acao->shortcut().isEmpty())
      EXPECT_TRUE(
          acao->toolTip().endsWith(QStringLiteral(" (%1)").arg(acao->shortcut().toString(QKeySequence::NativeText))))
          << acao->toolTip().toStdString();
}

// --- a register edited as a grid

class TeclasComandoGrade : public ::testing::Test {
 protected:
  void SetUp() override {
    FDados = nDadosCadastroTeste();
    FForm = std::make_unique<TnFrmCadGrid>(nullptr, FDados.get(), QStringLiteral("CODIGO;NOME;DATA"));
    FJanela.reset(nCriarVisao(FForm.get()));
    FJanela->resize(600, 400);
    Ativar(FJanela.get());
    FTabela = FJanela->findChild<QTableView *>();
    ASSERT_NE(FTabela, nullptr);
  }
  void TearDown() override {
    FJanela.reset();
    FForm.reset();
    FDados.reset();
  }
  int ColunaDe(const QString &campo) {
    for (int c = 0; c < FTabela->model()->columnCount(); ++c)
      if (FTabela->model()->headerData(c, Qt::Horizontal).toString().compare(campo, Qt::CaseInsensitive) == 0) return c;
    return -1;
  }
  // Opens the cell's editor as the user does: the cell chosen, a key typed.
  QLineEdit *Abrir(int linha, const QString &campo, const QString &primeira) {
    const QModelIndex celula = FTabela->model()->index(linha, ColunaDe(campo));
    QTest::mouseClick(FTabela->viewport(), Qt::LeftButton, Qt::NoModifier, FTabela->visualRect(celula).center());
    QTest::keyClicks(FTabela, primeira);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return editor && editor->parentWidget() == FTabela->viewport() ? editor : nullptr;
  }
  QString Celula(int linha, const QString &campo) {
    return FTabela->model()->index(linha, ColunaDe(campo)).data().toString();
  }
  QToolButton *Botao(const char *acao) {
    auto *visao = dynamic_cast<TnVisaoForm *>(FJanela.get());
    return BotaoDe(*visao, visao->ActionDaActionForm(FForm->Action(QString::fromLatin1(acao))));
  }

  std::unique_ptr<TnClientDataSet> FDados;
  std::unique_ptr<TnFrmCadGrid> FForm;
  std::unique_ptr<QWidget> FJanela;
  QTableView *FTabela = nullptr;
};

TEST_F(TeclasComandoGrade, CommandKeysReachTheRegisterFromTheGridAndFromAnOpenCell) {
  // On the grid itself: one new row, not a second one from the grid's Insert.
  FTabela->setFocus();
  QTest::keyClick(FTabela, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(FDados->State(), TnDataSetState::Insert);
  EXPECT_EQ(FTabela->model()->rowCount(), 3);
  QTest::keyClick(FTabela, Qt::Key_Escape);
  ASSERT_EQ(FDados->State(), TnDataSetState::Browse);
  ASSERT_EQ(FTabela->model()->rowCount(), 2);

  // In an open cell, F2 saves what the cell holds.
  QLineEdit *editor = Abrir(0, QStringLiteral("NOME"), QStringLiteral("F"));
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("ulano"));
  QTest::keyClick(editor, Qt::Key_F2);
  EXPECT_EQ(FDados->State(), TnDataSetState::Browse);
  FDados->First();
  EXPECT_EQ(FDados->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Fulano"));

  // In an open cell, Ctrl+Ins (the cell's Copy) starts a new row; the typed
  // name went into its own row first.
  QApplication::clipboard()->setText(QStringLiteral("antes"));
  editor = Abrir(1, QStringLiteral("NOME"), QStringLiteral("B"));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(FDados->State(), TnDataSetState::Insert);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
  EXPECT_EQ(FTabela->model()->rowCount(), 3);
  EXPECT_EQ(Celula(1, QStringLiteral("NOME")), QStringLiteral("B"));
}

TEST_F(TeclasComandoGrade, ARefusedCellIsGivenUpWithEscOrCancelar) {
  TnDialogosTeste dialogos;
  dialogos->SetAceitarMensagens(true);
  QLineEdit *editor = Abrir(0, QStringLiteral("DATA"), QStringLiteral("2"));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QStringLiteral("21132026"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(dialogos->Textos().size(), 1);
  dialogos->Limpar();
  ASSERT_EQ(QApplication::focusWidget(), editor);
  // Esc: the cell shows its stored date, not the refused text.
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_TRUE(FTabela->hasFocus());
  EXPECT_EQ(Celula(0, QStringLiteral("DATA")), QStringLiteral("01/03/2026"));

  // Refused again, then Cancelar with the mouse: the row is as stored and
  // the cell's text is not written on the way out.
  editor = Abrir(0, QStringLiteral("DATA"), QStringLiteral("2"));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QStringLiteral("21132026"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(dialogos->Textos().size(), 1);
  dialogos->Limpar();
  QTest::mouseClick(Botao("actDataSetCancel"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(FDados->State(), TnDataSetState::Browse);
  EXPECT_EQ(Celula(0, QStringLiteral("DATA")), QStringLiteral("01/03/2026"));
  FTabela->setFocus();
  QTest::keyClick(FTabela, Qt::Key_Down);
  EXPECT_EQ(FDados->RecNo(), 2);
  EXPECT_EQ(FDados->State(), TnDataSetState::Browse);
  EXPECT_TRUE(dialogos->Textos().isEmpty()) << dialogos->Textos().join(" / ").toStdString();
}

// --- a process: a date parameter, an editable list, Gravar and Cancelar

class TnTesteDPTeclas : public TnDMPowerParamTab {
 public:
  void DataModuleCreate() override {
    TnDMPowerParamTab::DataModuleCreate();
    npqPowerParam().Adicionar({.Alias = "pData", .Caption = "Data", .Tipo = TnTipoParam::Data});
    npqPowerParam().Adicionar({.Alias = "pNome", .Caption = "Nome"});
    nClientDataSet().AddFieldDef(QStringLiteral("CODIGO"), TnFieldType::Integer);
    nClientDataSet().AddFieldDef(QStringLiteral("NOME"), TnFieldType::String, 40);
    nClientDataSet().AddFieldDef(QStringLiteral("DATA"), TnFieldType::Date);
    nClientDataSet().CreateDataSet();
    for (const auto &[codigo, nome] : {std::pair{1, "Primeiro"}, std::pair{2, "Segundo"}}) {
      nClientDataSet().Append();
      nClientDataSet().FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
      nClientDataSet().FieldByName(QStringLiteral("NOME"))->SetAsString(QString::fromLatin1(nome));
      nClientDataSet().FieldByName(QStringLiteral("DATA"))->SetAsDate(QDate(2026, 3, codigo));
      nClientDataSet().Post();
    }
    nClientDataSet().First();
    SetActionGravar(true);
    SetActionCancelar(true);
  }
  void Executar() override { ++Execucoes; }
  void actCancelarExecute(QObject *sender) override {
    TnDMPowerParamTab::actCancelarExecute(sender);
    ++Cancelamentos;
  }
  int Execucoes = 0;
  int Cancelamentos = 0;
};

class TeclasComandoProcesso : public TnBancoTeste {
 protected:
  void SetUp() override {
    TnBancoTeste::SetUp();
    FUnidade.Inicializar();
    FProcesso = dynamic_cast<TnTesteDPTeclas *>(CriarDM(QStringLiteral("TnTesteDPTeclas")));
    ASSERT_NE(FProcesso, nullptr);
    FForm = FProcesso->CriarForm();
    FVisao = std::make_unique<TnVisaoPowerParam>(FForm);
    FVisao->resize(700, 500);
    Ativar(FVisao.get());
  }
  void TearDown() override {
    FVisao.reset();
    FUnidade.Finalizar();
    TnRegistro::Instancia().DestruirTodos();
    TnBancoTeste::TearDown();
  }
  QLineEdit *Texto(const char *alias) { return FVisao->TextoParametro(QString::fromLatin1(alias)); }
  QTableView *Tabela() { return FVisao->findChild<QTableView *>(); }
  TnClientDataSet &Dados() { return FProcesso->nClientDataSet(); }
  // An open cell of the list with a name typed: the list is changed.
  QLineEdit *NomeDigitado(const QString &nome, int coluna = 1) {
    QTableView *tabela = Tabela();
    const QModelIndex celula = tabela->model()->index(0, coluna);
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, Qt::NoModifier, tabela->visualRect(celula).center());
    QTest::keyClicks(tabela, nome);
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
  }

  TnParamsSalvosTeste FParams;
  TnTesteDPTeclas *FProcesso = nullptr;
  TnFrmPowerParam *FForm = nullptr;
  std::unique_ptr<TnVisaoPowerParam> FVisao;
  TnUnidadeRegistro FUnidade = TnUnidadeRegistro::DeClasses(
      [] { return QList<TnClasseInfo>{nInfoClasse<TnTesteDPTeclas>("TnTesteDPTeclas", "TnDMPowerParamTab")}; });
};

// Ctrl+Z is the process's Cancelar and a line edit's Undo: the Undo won in
// the parameters and in the list's open cells.
TEST_F(TeclasComandoProcesso, CtrlZFromAParameterAndFromAnOpenCellIsCancelar) {
  QLineEdit *editor = NomeDigitado(QStringLiteral("X"));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  FProcesso->SetTemAlteracao(true);
  Dados().Edit();
  FVisao->Sincronizar();
  Clicar(Texto("pNome"));
  QTest::keyClicks(Texto("pNome"), QStringLiteral("abc"));
  QTest::keyClick(Texto("pNome"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(FProcesso->Cancelamentos, 1);
  EXPECT_EQ(Dados().State(), TnDataSetState::Browse);

  editor = NomeDigitado(QStringLiteral("Y"));
  ASSERT_NE(editor, nullptr);
  FProcesso->SetTemAlteracao(true);
  FVisao->Sincronizar();
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(FProcesso->Cancelamentos, 2);
  EXPECT_EQ(Dados().State(), TnDataSetState::Browse);
  // F9 from a parameter runs the process.
  Clicar(Texto("pNome"));
  QTest::keyClick(Texto("pNome"), Qt::Key_F9);
  EXPECT_EQ(FProcesso->Execucoes, 1);
}

TEST_F(TeclasComandoProcesso, ARefusedDateInTheListIsGivenUpWithEscOrCancelar) {
  TnDialogosTeste dialogos;
  dialogos->SetAceitarMensagens(true);
  QLineEdit *editor = NomeDigitado(QStringLiteral("2"), 2);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QStringLiteral("21132026"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(dialogos->Textos().size(), 1);
  dialogos->Limpar();
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(Tabela()->model()->index(0, 2).data().toString(), QStringLiteral("01/03/2026"));

  // Refused again with the list changed: Ctrl+Z in the cell cancels, and
  // the cell's text is not written on the way out.
  FProcesso->SetTemAlteracao(true);
  FVisao->Sincronizar();
  editor = NomeDigitado(QStringLiteral("2"), 2);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QStringLiteral("21132026"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(dialogos->Textos().size(), 1);
  dialogos->Limpar();
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(FProcesso->Cancelamentos, 1);
  EXPECT_EQ(Dados().State(), TnDataSetState::Browse);
  EXPECT_EQ(Tabela()->model()->index(0, 2).data().toString(), QStringLiteral("01/03/2026"));
  Clicar(Texto("pNome"));
  EXPECT_EQ(Dados().State(), TnDataSetState::Browse);
  EXPECT_TRUE(dialogos->Textos().isEmpty()) << dialogos->Textos().join(" / ").toStdString();
}

TEST_F(TeclasComandoProcesso, EscInAParameterGivesUpWhatWasTypedThere) {
  FProcesso->npqPowerParam().Param(QStringLiteral("pData"))->SetAsDate(QDate(2026, 5, 4));
  FVisao->Sincronizar();
  QLineEdit *data = Texto("pData");
  Clicar(data);
  QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(data, QStringLiteral("21132026"));
  QTest::keyClick(data, Qt::Key_Escape);
  EXPECT_EQ(data->text(), QStringLiteral("04/05/2026"));
  QTest::keyClick(data, Qt::Key_Tab);
  EXPECT_EQ(FProcesso->npqPowerParam().Param(QStringLiteral("pData"))->GetAsDate(), QDate(2026, 5, 4));
  // Typing confirmed stays; Esc then has nothing to give up.
  QTest::keyClicks(Texto("pNome"), QStringLiteral("abc"));
  QTest::keyClick(Texto("pNome"), Qt::Key_Return);
  QTest::keyClick(Texto("pNome"), Qt::Key_Escape);
  EXPECT_EQ(Texto("pNome")->text(), QStringLiteral("abc"));
  EXPECT_EQ(FProcesso->npqPowerParam().Param(QStringLiteral("pNome"))->GetAsString(), QStringLiteral("abc"));
}

TEST_F(TeclasComandoProcesso, TheProcessButtonsNameTheirKeys) {
  FProcesso->SetTemAlteracao(true);
  FVisao->Sincronizar();
  auto dica = [this](TnToolButton *botao) { return DicaSobOMouse(BotaoDe(*FVisao, FVisao->ActionDoBotao(botao))); };
  EXPECT_EQ(dica(FForm->BtnExecutar()), QStringLiteral("Executar o processo (F9)"));
  EXPECT_EQ(dica(FForm->BtnGravar()), QStringLiteral("Gravar as alterações (Ctrl+G)"));
  EXPECT_EQ(dica(FForm->BtnCancelar()), QStringLiteral("Cancelar as alterações (Ctrl+Z)"));
}

}  // namespace
