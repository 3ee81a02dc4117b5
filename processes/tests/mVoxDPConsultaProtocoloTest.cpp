// The consultations of withdrawn and delivered protocols, on protocols of
// their own: what each lists and how a listed protocol opens its register.
#include <QDate>
#include <QDateTime>
#include <QKeyCombination>
#include <algorithm>
#include <functional>

#include "mVoxDPConsultaProtocoloBaixado_U.h"
#include "mVoxDPConsultaProtocoloEntregue_U.h"
#include "mVoxPkTeste_U.h"
#include "mVoxProtocoloTeste_U.h"
#include "nDBGrid_U.h"
#include "nDialogosTeste_U.h"
#include "nFrmPowerParam_U.h"
#include "nParamsSalvosTeste_U.h"
#include "npqParamItem_U.h"

namespace {

// One stamp serves as both the delivery and the withdrawal moment of every stamped protocol; the
// tests check only which protocols carry a stamp, never its value.
const QDateTime kMomento{QDate(2026, 11, 28), QTime(17, 5)};
// Compared whole against the dialog texts, so any change to the reminder's wording has to be made
// here too.
const QString kLembrete = QStringLiteral(
    "As alterações feitas no cadastro somente serão visualizadas na consulta quando o processo for executado "
    "novamente.");

// Protocols of company 2: 30 withdrawn, 31 delivered only, 32 withdrawn
// and handed over in person, 33 open, and one beyond 32 bits.
class ConsultaProtocoloTeste : public TmVoxCadastroTeste {
 protected:
  // The protocols are inserted before the consultations are created, and nothing is run here; each
  // test runs its consultation through Consultar or ExecutarProcesso itself.
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    const QVariant momento(kMomento);
    for (const TnProtocoloTeste &p :
         {TnProtocoloTeste{.Codigo = 30, .Data = QDate(2026, 11, 1), .Tipo = "1", .Entrega = momento, .Baixa = momento},
          TnProtocoloTeste{.Codigo = 31, .Data = QDate(2026, 11, 2), .Entrega = momento},
          TnProtocoloTeste{.Codigo = 32,
          .Estab = 2,
          .Data = QDate(2026, 11, 3),
          .Tipo = "1",
          .Forma = "2",
          .Entrega = momento,
          .Baixa = momento},
          TnProtocoloTeste{.Codigo = 33, .Data = QDate(2026, 11, 2)},
          TnProtocoloTeste{.Codigo = 3000000001, .Data = QDate(2026, 11, 5), .Entrega = momento, .Baixa = momento}})
      InserirProtocoloTeste(p);
    // Novo yields null when the class cannot be created or is not a TmVoxDPConsultaProtocoloBase;
    // the assertions then stop SetUp before any test uses the pointer.
    FBaixado = Novo(QStringLiteral("TmVoxDPConsultaProtocoloBaixado"));
    FEntregue = Novo(QStringLiteral("TmVoxDPConsultaProtocoloEntregue"));
    ASSERT_NE(FBaixado, nullptr);
    ASSERT_NE(FEntregue, nullptr);
  }
  void TearDown() override {
    // Puts back the modal hook that AoAbrirRegistro replaced, so forms opened by later tests are
    // not caught by this fixture's lambda, which captures `this`.
    nSetExecutarFormModal(FModalAnterior);
    TmVoxCadastroTeste::TearDown();
  }

  // dynamic_cast gives nullptr rather than throwing when CriarDM returns an object of another
  // type.
  static TmVoxDPConsultaProtocoloBase *Novo(const QString &classe) {
    return dynamic_cast<TmVoxDPConsultaProtocoloBase *>(CriarDM(classe));
  }
  // A run with every protocol selected unless told otherwise; the listed
  // protocols sorted, or the error.
  QStringList Consultar(TmVoxDPConsultaProtocoloBase *consulta, const QMap<QString, QString> &valores = {}) {
    TnpqPowerParam &params = consulta->npqPowerParam();
    params.Param(QStringLiteral("pCodigoProtocolo"))->SetAsString(QStringLiteral("1-9999999999"));
    for (auto it = valores.begin(); it != valores.end(); ++it) params.Param(it.key())->SetAsString(it.value());
    // A failing run returns its message as a one-element list, so one EXPECT_EQ compares either an
    // error or a listing.
    const QString erro = ErroDe([&] { consulta->ExecutarProcesso(); });
    if (!erro.isEmpty()) return {erro};
    QStringList codigos = Linhas(consulta->nClientDataSet(), {"CodigoProtocolo"});
    // Compared as text, "3000000001" would sort between "30" and "31". The numeric comparison
    // gives 30, 31, 32, 3000000001 instead.
    std::sort(codigos.begin(), codigos.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    return codigos;
  }
  // Stands the consultation on a listed protocol.
  static void Ir(TmVoxDPConsultaProtocoloBase *consulta, qint64 codigo) {
    // Being an ASSERT inside a helper, a failure returns only from Ir; the calling test carries
    // on, with the failure recorded.
    ASSERT_TRUE(consulta->nClientDataSet().Locate(QStringLiteral("CodigoProtocolo"), codigo)) << codigo;
  }
  // What a modal form shows when it opens, then closes it; `falha` raises
  // instead, as a register failing in its form does.
  void AoAbrirRegistro(bool falha = false) {
    // The previous hook is kept only the first time this is called in a test; a second call would
    // store this fixture's own hook as the previous one.
    FModalAnterior = nSetExecutarFormModal([this, falha](TnFrmVisual &form) {
      auto *dm = dynamic_cast<TnDMClientDataSet *>(form.DataModule());
      ++FAberturas;
      // Read while the register is open, so the test can check that its data set holds the chosen
      // protocol and nothing else.
      FAberto = Linhas(*dm->nClientDataSet, {"CODIGOPROTOCOLO"});
      // The session selection is taken while the form is still open; the tests check afterwards
      // that it has been removed.
      FSelecao = nDMConexao()->Selecao().Param(QStringLiteral("CODIGOPROTOCOLO"));
      FTiposBotoes = form.TiposActionForm();
      // The throw comes after everything has been recorded and before Fechar, so a failing
      // register still reports what it opened.
      if (falha) throw Exception(QStringLiteral("Falha no cadastro."));
      form.Fechar(mrOk);
    });
  }
  // Counts the TmVoxDMProtocolo instances still registered; 0 after an opening means the
  // register's data module did not outlive its form.
  static int Registros() {
    return static_cast<int>(TnRegistro::Instancia().Instancias(QStringLiteral("TmVoxDMProtocolo")).size());
  }

  TnParamsSalvosTeste FParams;
  // Queues answers to dialogs (ResponderTexto, Responder) and returns the texts shown (Textos).
  TnDialogosTeste FDialogos;
  TmVoxDPConsultaProtocoloBase *FBaixado = nullptr;
  TmVoxDPConsultaProtocoloBase *FEntregue = nullptr;
  TnExecutarFormModal FModalAnterior;
  // Counts every call to the hook across the whole test, including calls whose form throws.
  int FAberturas = 0;
  QStringList FAberto;
  QVariant FSelecao;
  // The action kinds the register's form reports when it opens, copied as they are.
  QList<int> FTiposBotoes;
};

TEST_F(ConsultaProtocoloTeste, EachConsultationListsItsStageAndBothListAProtocolWithBothStamps) {
  // Form "0" lifts the delivery-form filter, so 32, which has Forma "2", is listed as well.
  const QMap<QString, QString> todos{{"pFormaEntrega", "0"}};
  EXPECT_EQ(Consultar(FBaixado, todos), (QStringList{"30", "32", "3000000001"}));
  EXPECT_EQ(Consultar(FEntregue, todos), (QStringList{"30", "31", "32", "3000000001"}));
  // The code beyond 32 bits has to be found by Locate and must show the company, the default
  // establishment, the date and the observation of its own row.
  Ir(FBaixado, 3000000001);
  const TnClientDataSet &linha = FBaixado->nClientDataSet();
  EXPECT_EQ(linha.FieldByName(QStringLiteral("CodigoEmpresa"))->AsInteger(), 2);
  EXPECT_EQ(linha.FieldByName(QStringLiteral("CodigoEstab"))->AsInteger(), 1);
  EXPECT_EQ(linha.FieldByName(QStringLiteral("DataLctoPro"))->AsDate(), QDate(2026, 11, 5));
  EXPECT_EQ(linha.FieldByName(QStringLiteral("Observacao"))->AsString(), QStringLiteral("Protocolo 3000000001"));
  EXPECT_EQ(linha.FieldByName(QStringLiteral("CodigoProtocolo"))->DisplayLabel(), QStringLiteral("Protocolo"));
}

// The one-character columns are compared as text, which every engine
// accepts.
TEST_F(ConsultaProtocoloTeste, DeliveryFormAndKindNarrowTheListAndTodosAmbosAddNothing) {
  EXPECT_EQ(Consultar(FEntregue), (QStringList{"30", "31", "3000000001"}));  // "Retirado" by default
  // Form "2" keeps only 32, the one protocol given that form.
  EXPECT_EQ(Consultar(FEntregue, {{"pFormaEntrega", "2"}}), QStringList{"32"});
  // Kind "1" keeps 30 and 32, the two with Tipo "1". "Documentos" keeps the delivered protocols
  // whose Tipo was never set.
  EXPECT_EQ(Consultar(FEntregue, {{"pFormaEntrega", "0"}, {"pTipoProtocolo", "1"}}), (QStringList{"30", "32"}));
  EXPECT_EQ(Consultar(FEntregue, {{"pFormaEntrega", "0"}, {"pTipoProtocolo", "Documentos"}}),
            (QStringList{"31", "3000000001"}));
}

// Both dates include both ends; a single date excludes its own day.
TEST_F(ConsultaProtocoloTeste, DatesBothIncludedWhenTwoAndTheDayItselfExcludedWhenOne) {
  // Inclusive bounds: 1 Nov to 1 Nov keeps 30, which is dated 1 Nov.
  EXPECT_EQ(Consultar(FEntregue, {{"pDataLctoInicial", "01/11/2026"}, {"pDataLctoFinal", "01/11/2026"}}),
            QStringList{"30"});
  // A start of 1 Nov alone keeps 31 (2 Nov) and 3000000001 (5 Nov) and drops 30 (1 Nov). 32 is
  // missing only because of the default form.
  EXPECT_EQ(Consultar(FEntregue, {{"pDataLctoInicial", "01/11/2026"}, {"pDataLctoFinal", ""}}),
            (QStringList{"31", "3000000001"}));
  // An end of 2 Nov alone keeps 30 and drops 31, which is dated 2 Nov.
  EXPECT_EQ(Consultar(FEntregue, {{"pDataLctoInicial", ""}, {"pDataLctoFinal", "02/11/2026"}}), QStringList{"30"});
}

// A date typed that is no date is refused on its parameter: read as "not
// given" it would list every protocol.
TEST_F(ConsultaProtocoloTeste, ATypedDateThatIsNoDateIsRefusedNamingItsParameter) {
  for (TmVoxDPConsultaProtocoloBase *consulta : {FEntregue, FBaixado}) {
    // 31 February does not exist and day 32 never does; each message names the parameter that was
    // typed.
    EXPECT_EQ(Consultar(consulta, {{"pDataLctoInicial", "31/02/2026"}}),
              QStringList{"'31/02/2026' não é uma data válida para Data Lcto Inicial."});
    EXPECT_EQ(Consultar(consulta, {{"pDataLctoInicial", ""}, {"pDataLctoFinal", "32/11/2026"}}),
              QStringList{"'32/11/2026' não é uma data válida para Data Lcto Final."});
    // After the refusal the data set is empty, not filled by a run without a date.
    EXPECT_EQ(consulta->nClientDataSet().RecordCount(), 0);
  }
  // Blank again: not given.
  EXPECT_EQ(Consultar(FEntregue, {{"pDataLctoInicial", "  "}, {"pDataLctoFinal", ""}}),
            (QStringList{"30", "31", "3000000001"}));
}

TEST_F(ConsultaProtocoloTeste, ProtocolCompanyAndEstablishmentSelectionsNarrowTheListAndProtocolIsRequired) {
  // A semicolon list picks single codes; it replaces the all-codes range that Consultar set.
  EXPECT_EQ(Consultar(FBaixado, {{"pFormaEntrega", "0"}, {"pCodigoProtocolo", "30;3000000001"}}),
            (QStringList{"30", "3000000001"}));
  EXPECT_EQ(Consultar(FBaixado, {{"pFormaEntrega", "0"}, {"pCodigoEstab", "2"}}), QStringList{"32"});
  // Every protocol belongs to company 2, so company 1 lists nothing, and that is a result, not an
  // error.
  EXPECT_EQ(Consultar(FBaixado, {{"pFormaEntrega", "0"}, {"pCodigoEmpresa", "1"}}), QStringList());

  // ExecutarProcesso is called directly, so Consultar cannot set the range again and the parameter
  // stays empty.
  FBaixado->npqPowerParam().Param(QStringLiteral("pCodigoProtocolo"))->Clear();
  EXPECT_EQ(ErroDe([&] { FBaixado->ExecutarProcesso(); }), QStringLiteral("O parâmetro Protocolo deve ser informado."));
}

// The register opens on the chosen protocol alone (numbers beyond 32 bits
// included), the reminder comes after the first opening only, and the
// session's selection goes with the register.
TEST_F(ConsultaProtocoloTeste, OpeningShowsTheRegisterOnTheChosenProtocolAndRemindsOnce) {
  // The form is created first, because double click, shortcut and pop-up all go through the form
  // and its grid.
  FBaixado->CriarForm();
  Consultar(FBaixado, {{"pFormaEntrega", "0"}});
  AoAbrirRegistro();
  // One "Ok" is queued, for the reminder after the first opening.
  FDialogos->ResponderTexto(QStringLiteral("Ok"));
  Ir(FBaixado, 3000000001);
  ASSERT_TRUE(FBaixado->nDBGrid()->DblClick());
  EXPECT_EQ(FAberto, QStringList{"3000000001"});
  EXPECT_EQ(FSelecao.toLongLong(), 3000000001);
  // The action kinds the register shows, as read in the hook.
  EXPECT_EQ(FTiposBotoes, (QList<int>{0, 2, 3}));
  EXPECT_EQ(FDialogos->Textos(), QStringList{kLembrete});
  // Once the register has closed, both the selection and the data module are gone.
  EXPECT_FALSE(nDMConexao()->Selecao().TemParam(QStringLiteral("CODIGOPROTOCOLO")));
  EXPECT_EQ(Registros(), 0);

  // Ctrl+Enter and the pop-up item open it too; no reminder any more.
  Ir(FBaixado, 30);
  ASSERT_TRUE(FBaixado->Form()->PressionarAtalho(QKeyCombination(Qt::ControlModifier, Qt::Key_Return)));
  EXPECT_EQ(FAberto, QStringList{"30"});
  ASSERT_TRUE(FBaixado->nDBGrid()->ClicarItemPopup(QStringLiteral("Abrir Cadastro do Lançamento")));
  // Double click, shortcut and pop-up item make three openings, and still the reminder was shown
  // only once.
  EXPECT_EQ(FAberturas, 3);
  EXPECT_EQ(FDialogos->Textos(), QStringList{kLembrete});
  EXPECT_EQ(Registros(), 0);
}

TEST_F(ConsultaProtocoloTeste, ARegisterFailingInItsFormLeavesNoSelectionAndNoRegisterBehind) {
  // The default form lists 30, 31 and 3000000001, so Ir can find 31.
  Consultar(FEntregue);
  AoAbrirRegistro(true);
  Ir(FEntregue, 31);
  // The form's exception passes through actAbrirLcto unchanged.
  EXPECT_EQ(ErroDe([&] { FEntregue->actAbrirLcto(nullptr); }), QStringLiteral("Falha no cadastro."));
  // FAberto is filled before the throw, so it still shows the register opened on 31 alone.
  EXPECT_EQ(FAberto, QStringList{"31"});
  EXPECT_FALSE(nDMConexao()->Selecao().TemParam(QStringLiteral("CODIGOPROTOCOLO")));
  EXPECT_EQ(Registros(), 0);
  EXPECT_TRUE(FEntregue->MostrarMsg());
}

TEST_F(ConsultaProtocoloTeste, ARowWithoutProtocolOpensNothing) {
  // A row is appended straight to the data set, which has never been run, with a company and no
  // protocol code.
  TnClientDataSet &dados = FBaixado->nClientDataSet();
  dados.Append();
  dados.FieldByName(QStringLiteral("CodigoEmpresa"))->SetAsInteger(2);
  dados.Post();
  AoAbrirRegistro();
  FBaixado->actAbrirLcto(nullptr);
  // The hook was never called and no register was created.
  EXPECT_EQ(FAberturas, 0);
  EXPECT_EQ(Registros(), 0);
}

}  // namespace
