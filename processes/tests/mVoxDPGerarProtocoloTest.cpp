// The protocol generation from tax debits on the sample office of November
// 2026: company 1 with its configured establishment 1; company 2 with the
// configured establishments 1 and 2 and the unconfigured 3; company 3 with
// the unconfigured 1. Debits in all seven tables; the clock stands at
// 01/12/2026 09:30:00.
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

#include "mVoxDMProtocoloItem_U.h"
#include "mVoxDPGerarProtocolo_U.h"
#include "mVoxGerarProtocoloTeste_U.h"
#include "nActionList_U.h"
#include "nAction_U.h"
#include "nClasseInfo_U.h"
#include "nDBGrid_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDialogosTeste_U.h"
#include "nFraProgresso_U.h"
#include "nFrmPowerParam_U.h"
#include "nModulos_U.h"
#include "nParamsSalvosTeste_U.h"
#include "nParamsSalvos_U.h"
#include "nToolButton_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"

namespace {

// A generation whose description of municipal debits fails, as a template
// filled from an unreadable value does.
class TmVoxDPGerarProtocoloFalhaTeste : public TmVoxDPGerarProtocolo {
 public:
  // Throws only while the generation is on type 3, Débitos Municipais. Every other type goes on to
  // the inherited description. As a result, a run over type 1 alone still lists normally, and a
  // run that also ticks type 3 stops at the first municipal proposal.
  QString MontarDescricaoCTR() const override {
    if (Tipo() == 3)
      throw Exception(
          QStringLiteral("Problemas ao montar a descrição!\r\n'x' não é uma data válida para o campo "
                         "DATAFINAL."));
    return TmVoxDPGerarProtocolo::MontarDescricaoCTR();
  }
};

// Every test builds its process and sample data through the inherited fixture. This fixture adds
// the registration of the failing subclass, so that Novo can create it by name.
class GerarProtocoloTeste : public TmVoxGerarProtocoloTeste {
 protected:
  // The base set-up runs first, so the class registration is added to an already prepared
  // environment.
  void SetUp() override {
    TmVoxGerarProtocoloTeste::SetUp();
    FUnidade.Inicializar();
  }
  // Tears down in the reverse order of SetUp: the registration is removed before the inherited
  // environment is dismantled.
  void TearDown() override {
    FUnidade.Finalizar();
    TmVoxGerarProtocoloTeste::TearDown();
  }

  // Splices the table and the key-column suffix into the statement, and binds the company and the
  // key. For example, ("DEBITOFEDERAL", "FED", 2, 1) reads CODIGOPROTOCOLO of the row where
  // CODIGOEMPRESA = 2 and CHAVEDEBITOFED = 1. A debit with no protocol comes back as a null
  // QVariant, which the callers test with isNull.
  QVariant ProtocoloDoDebito(const char *tabela, const char *sufixo, int empresa, int chave) {
    return Valor(QStringLiteral("select CODIGOPROTOCOLO from %1 where CODIGOEMPRESA = :e and CHAVEDEBITO%2 = :c")
                     .arg(QLatin1String(tabela), QLatin1String(sufixo)),
                 {empresa, chave});
  }
  // Adds an establishment named 'Filial Nova' / 'Nova'. With configurado set, it also adds a
  // CFGESTABPRO row with document group 1 and delivery form '1'. Without that row, a run reports
  // the establishment as "Filial não configurada no Protocolo.".
  void NovoEstab(int empresa, int estab, bool configurado) {
    ExecutarSQLDireto(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB) values "
                                     "(:e, :s, 'Filial Nova', 'Nova')"),
                      {empresa, estab});
    if (configurado)
      ExecutarSQLDireto(QStringLiteral("insert into CFGESTABPRO (CODIGOEMPRESA, CODIGOESTAB, CODIGOGRUPODOC, "
                                       "FORMAENTREGA, MESMOENDERECOENT) values (:e, :s, 1, '1', '1')"),
                        {empresa, estab});
  }
  // Inserts a federal debit of 10.05 for tax 1, variation 0. It is launched on 20/11/2026 with
  // final date 30/11/2026, FORMADEBITO 0, SITUACAODEBITO 0 and CHAVEORIGEM 'CTR'. Only the due
  // date comes from the caller, and a null QDate variant stores no due date.
  void NovoDebitoFederal(int empresa, int chave, int estab, const QVariant &vencimento) {
    ExecutarSQLDireto(
        QStringLiteral("insert into DEBITOFEDERAL (CODIGOEMPRESA, CHAVEDEBITOFED, CODIGOESTAB, CODIGOIMPOSTO, "
                       "VARIACAOIMPOSTO, DATALCTOCTR, DATAFINAL, VALORDEBITO, DATAVENCIMENTO, FORMADEBITO, "
                       "SITUACAODEBITO, CODIGOTABCTBCTR, CHAVEORIGEM, CODIGOUSUARIO, DATAHORADEBITO) values (:e, :c, "
                       ":s, 1, 0, :l, :f, '10.05', :v, 0, 0, 2101, 'CTR', 2, :m)"),
        {empresa, chave, estab, QDate(2026, 11, 20), QDate(2026, 11, 30), vencimento,
         QDateTime(QDate(2026, 11, 20), QTime(10, 0))});
  }

  // Registers TmVoxDPGerarProtocoloFalhaTeste as a descendant of TmVoxDPGerarProtocolo under that
  // exact name, which is the string Novo is later given.
  TnUnidadeRegistro FUnidade = TnUnidadeRegistro::DeClasses([] {
    return QList<TnClasseInfo>{
        nInfoClasse<TmVoxDPGerarProtocoloFalhaTeste>("TmVoxDPGerarProtocoloFalhaTeste", "TmVoxDPGerarProtocolo")};
  });
};

// The first line of every tree. It names all ten debit and payroll titles in this fixed order,
// whatever types the run ticked.
const QString kCabecalho = QStringLiteral(
    "4 Débitos Federais, Débitos Estaduais, Débitos Municipais, Débitos Sindicais, Débitos GPS, Débitos FGTS, "
    "Débitos de Folha, Folha de Pagamento, Rescisão, Férias");
// Opens the financial part of the tree, which follows the last debit line. The lines of the
// financial walks come after it.
const QString kCabecalhoFinanceiro = QStringLiteral("4 Notas Fiscais, Boletos");

// The lines of an establishment without protocol configuration.
QStringList NaoConfigurada(const QString &empresa, const QString &filial) {
  // Three lines: the company and branch both marked (erro), then the message one level deeper. A
  // tree appends this once per financial walk for each unconfigured establishment visited. Two
  // unconfigured establishments over the two walks, Escritório and Cliente, give four appended
  // blocks.
  return {"  4 Empresa: " + empresa + " (erro)", "    4 Filial: " + filial + " (erro)",
          "      0 Filial não configurada no Protocolo."};
}

}  // namespace

// --- the process, its menu entry and its panel

TEST_F(GerarProtocoloTeste, TheProcessIsAGenerationOfferedUnderProtocolMovements) {
  // The generation derives from the common base, shows the message tree, and offers both save and
  // cancel actions.
  EXPECT_TRUE(FProcesso->InheritsFrom(QStringLiteral("TmVoxDPGerarProtocoloBase")));
  EXPECT_TRUE(FProcesso->MsgTreeExibir());
  EXPECT_TRUE(FProcesso->ActionGravar());
  EXPECT_TRUE(FProcesso->ActionCancelar());

  TnActionList lista;
  // Generates the menu actions for the mVox module alone. Exactly one action with this name must
  // come out, with the category path, caption, index, separator and menu flags checked below.
  nGerarActions(lista, nullptr, TnModulos{nModuloMVox});
  const QList<TnAction *> actions = lista.FindAll(QStringLiteral("actTmVoxDPGerarProtocolo"));
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]->Category(), QStringLiteral("02 Movimentos\\01 Protocolos"));
  EXPECT_EQ(actions[0]->Caption(), QStringLiteral("Gerar Protocolo"));
  EXPECT_EQ(actions[0]->Index(), 1);
  EXPECT_TRUE(actions[0]->Separador());
  EXPECT_TRUE(actions[0]->CriarMenu());
  TnActionList outra;
  // A different module's action list must not include the generation, so its menu entry depends on
  // the module set passed in.
  nGerarActions(outra, nullptr, TnModulos{nModuloRTul});
  EXPECT_TRUE(outra.FindAll(QStringLiteral("actTmVoxDPGerarProtocolo")).isEmpty());
}

TEST_F(GerarProtocoloTeste, ThePanelOffersItsParametersInOrderWithTheirKindsDefaultsAndRules) {
  struct Esperado {
    const char *Alias;
    const char *Caption;
    TnTipoParam Tipo;
    const char *Padrao;
    bool Obrigatorio;
  };
  // The rows follow the panel's order, because the loop below compares item i of the panel with
  // row i here. An empty Padrao means the parameter starts with no value.
  const Esperado esperados[] = {
      {"pDataInicial", "Data Inicial", TnTipoParam::Data, "", true},
      {"pDataFinal", "Data Final", TnTipoParam::Data, "", true},
      {"pTipoData", "Filtrar", TnTipoParam::Combo, "1", true},
      {"pFormaGer", "Gerar", TnTipoParam::Combo, "2", true},
      {"pTipo", "Tipo", TnTipoParam::CheckList, "1;2;3;4;5", true},
      {"pTipoFolha", "Tipo Folha", TnTipoParam::Combo, "1", false},  // required only with type 6
      {"pListarDebitos", "Listar", TnTipoParam::Combo, "", true},
      {"pCodigoEmpresa", "Empresa", TnTipoParam::Selecao, "", false},
      {"pCodigoEstab", "Estab", TnTipoParam::Selecao, "", false},
  };
  const TnpqPowerParam &painel = FProcesso->npqPowerParam();
  // Nine parameters. Adding or reordering one changes both this count and the table above.
  ASSERT_EQ(painel.GetCount(), 9);
  for (int i = 0; i < 9; ++i) {
    const TnpqParamItem &item = *painel.GetParams(i);
    SCOPED_TRACE(esperados[i].Alias);
    EXPECT_EQ(item.Alias(), QLatin1String(esperados[i].Alias));
    EXPECT_EQ(item.Caption(), QString::fromUtf8(esperados[i].Caption));
    EXPECT_EQ(item.Tipo(), esperados[i].Tipo);
    // GetAsString gives the default. For pTipo, "1;2;3;4;5" means the five tax debit types start
    // ticked.
    EXPECT_EQ(item.GetAsString(), QLatin1String(esperados[i].Padrao));
    EXPECT_EQ(item.Obrigatorio(), esperados[i].Obrigatorio);
  }
  EXPECT_EQ(P("pTipoData")->Valores(), (QStringList{"1", "2"}));
  EXPECT_EQ(P("pTipoData")->Nomes(), (QStringList{"Data Apuração", "Data Vencimento"}));
  EXPECT_EQ(P("pTipoData")->Hint(),
            QStringLiteral("Selecione o tipo de data que deseja usar para filtro das informações"));
  EXPECT_EQ(P("pFormaGer")->Nomes(), (QStringList{"Protocolo Único", "Dividido em Tipos"}));
  EXPECT_EQ(P("pFormaGer")->Hint(), QStringLiteral("Selecione a maneira que deseja gerar o protocolo"));
  // The values are not in numeric order. Types 9 and 10 are listed before 6, 7 and 8, so the debit
  // types come first, then payroll, then financial, and the names below follow the same order.
  EXPECT_EQ(P("pTipo")->Valores(), (QStringList{"1", "2", "3", "4", "5", "9", "10", "6", "7", "8", "11", "12"}));
  EXPECT_EQ(P("pTipo")->Nomes(),
            (QStringList{"Débitos Federais", "Débitos Estaduais", "Débitos Municipais", "Débitos Sindicais",
                         "Débitos GPS", "Débitos FGTS", "Débitos de Folha de Pagamento", "Folha de Pagamento",
                         "Rescisão", "Férias", "Financeiro - Notas Fiscais", "Financeiro - Boletos"}));
  EXPECT_EQ(P("pTipoFolha")->Nomes(), (QStringList{"Totalizar", "Por Funcionário"}));
  EXPECT_EQ(P("pTipoFolha")->Hint(), QStringLiteral("Selecione como serão listados os valores da folha"));
  EXPECT_EQ(P("pListarDebitos")->Nomes(), (QStringList{"Sem Protocolo", "Todos"}));
  EXPECT_EQ(P("pListarDebitos")->Valores(), (QStringList{"0", "1"}));
}

TEST_F(GerarProtocoloTeste, TipoFolhaIsEnabledAndRequiredExactlyWhilePayType6IsTickedAlsoAfterKeptValuesReturn) {
  EXPECT_FALSE(P("pTipoFolha")->Habilitado());
  // Ticking type 6 alone is enough to enable "Tipo Folha" and make it required.
  P("pTipo")->Marcar(QStringLiteral("6"), true);
  EXPECT_TRUE(P("pTipoFolha")->Habilitado());
  EXPECT_TRUE(P("pTipoFolha")->Obrigatorio());
  // Type 16 is not type 6.
  P("pTipo")->SetAsString(QStringLiteral("1;16;60"));
  EXPECT_FALSE(P("pTipoFolha")->Habilitado());
  EXPECT_FALSE(P("pTipoFolha")->Obrigatorio());

  // Kept with type 6 ticked: a new screen opens with "Tipo Folha" enabled,
  // and the other way round.
  FParams->Salvar(QStringLiteral("TmVoxDPGerarProtocolo"), {{QStringLiteral("pTipo"), QStringLiteral("6;7")},
                                                            {QStringLiteral("pTipoFolha"), QStringLiteral("2")}});
  TmVoxDPGerarProtocolo *outro = Novo();
  outro->CriarForm();
  EXPECT_TRUE(outro->npqPowerParam().Param(QStringLiteral("pTipoFolha"))->Habilitado());
  // The kept value "2" comes back along with the enabled state.
  EXPECT_EQ(outro->Param(QStringLiteral("pTipoFolha")), QStringLiteral("2"));
  FParams->Salvar(QStringLiteral("TmVoxDPGerarProtocolo"), {{QStringLiteral("pTipo"), QStringLiteral("1")}});
  TmVoxDPGerarProtocolo *terceiro = Novo();
  // Type 6 is set before the form exists, but the kept "1" is what the panel holds once CriarForm
  // runs, so "Tipo Folha" stays disabled.
  terceiro->npqPowerParam().Param(QStringLiteral("pTipo"))->SetAsString(QStringLiteral("6"));
  terceiro->CriarForm();
  EXPECT_FALSE(terceiro->npqPowerParam().Param(QStringLiteral("pTipoFolha"))->Habilitado());
}

// --- validation

TEST_F(GerarProtocoloTeste, EachInvalidParameterIsRefusedWithItsOwnMessageBeforeAnythingIsListed) {
  // Fills the panel from a TnGeracao with Preencher, then calls ValidarDado. It returns "<label>:
  // <message>" when EnParam is thrown, and "aceito" when nothing is thrown. The label is whatever
  // the caller passes, so only the message text comes from the process.
  const auto recusa = [&](TnGeracao g, const char *parametro) {
    Preencher(g);
    try {
      FProcesso->ValidarDado();
    } catch (const EnParam &e) {
      return QLatin1String(parametro) + QStringLiteral(": ") + e.message();
    }
    return QStringLiteral("aceito");
  };
  EXPECT_EQ(recusa({.Inicio = ""}, "pDataInicial"), QStringLiteral("pDataInicial: Valor de data inicial invalido."));
  // A date that cannot exist, 31/02, gets the same message as an empty one.
  EXPECT_EQ(recusa({.Inicio = "31/02/2026"}, "pDataInicial"),
            QStringLiteral("pDataInicial: Valor de data inicial invalido."));
  EXPECT_EQ(recusa({.Fim = "amanhã"}, "pDataFinal"), QStringLiteral("pDataFinal: Valor de data final invalido."));
  // Only 1 and 2 are valid generation forms. Both an empty value and "3" are refused with the same
  // text.
  EXPECT_EQ(recusa({.Forma = ""}, "pFormaGer"), QStringLiteral("pFormaGer: Valor invalido para forma de geração."));
  EXPECT_EQ(recusa({.Forma = "3"}, "pFormaGer"), QStringLiteral("pFormaGer: Valor invalido para forma de geração."));

  // "Tipo Folha" counts only while it is enabled.
  P("pTipoFolha")->SetAsString(QStringLiteral("x"));
  // "x" is ignored while type 6 is not ticked, because the field is then disabled.
  EXPECT_EQ(recusa({.Tipos = "1"}, ""), QStringLiteral("aceito"));
  // With type 6 ticked, the same "x" is now checked and refused.
  EXPECT_EQ(recusa({.Tipos = "1;6"}, "pTipoFolha"), QStringLiteral("pTipoFolha: Valor invalido."));
  P("pTipoFolha")->SetAsString(QStringLiteral("2"));
  EXPECT_EQ(recusa({.Tipos = "1;6"}, ""), QStringLiteral("aceito"));
  // After a successful validation, TipoFolha holds the chosen value as a number, and Opcoes holds
  // the ticked type codes as strings in their ticked order.
  EXPECT_EQ(FProcesso->TipoFolha(), 2);
  EXPECT_EQ(FProcesso->Opcoes(), (QStringList{"1", "6"}));
}

TEST_F(GerarProtocoloTeste, TypedCompanyAndEstablishmentSelectionsAreNumbersAndRangesOrRefusedBeforeAnySQL) {
  // Gerar returns the error text, or an empty string on success. A selection with anything but
  // numbers, ";" and ranges is refused, with the field name in front of the message.
  EXPECT_EQ(Gerar({.Empresas = "1 or 1=1"}),
            QStringLiteral("Empresa: Seleção inválida: \"1 or 1=1\". Informe números separados por \";\" e "
                           "intervalos como 1-5."));
  EXPECT_TRUE(
      Gerar({.Estabs = "1); delete from DEBITOFEDERAL; --"}).startsWith(QStringLiteral("Estab: Seleção inválida")));
  // The federal table still has its seven rows and the tree is empty. The refused selection
  // stopped the run before any statement or listing.
  EXPECT_EQ(Contar(QStringLiteral("DEBITOFEDERAL")), 7);
  EXPECT_EQ(FProcesso->MsgTreeLista().Contar(), 0);

  // Lists and ranges choose the establishments visited.
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "2-3", .Estabs = "1;3"}), QString());
  EXPECT_EQ(
      Arvore(),
      (QStringList{kCabecalho, "  4 Empresa: 2 - Padaria Pão Quente Ltda (erro)",
                   "    4 Filial: 1 - Pão Quente Augusta (confirmação)", "      5 Débitos Federais: 2 itens listados",
                   "    4 Filial: 3 - Pão Quente Botafogo (erro)", "      0 Filial não configurada no Protocolo.",
                   "  4 Empresa: 3 - Tecidos Fio de Ouro Ltda (erro)", "    4 Filial: 1 - Fio de Ouro (erro)",
                   "      0 Filial não configurada no Protocolo.", kCabecalhoFinanceiro} +
       NaoConfigurada("2 - Padaria Pão Quente Ltda", "3 - Pão Quente Botafogo") +
       NaoConfigurada("3 - Tecidos Fio de Ouro Ltda", "1 - Fio de Ouro") +
       NaoConfigurada("2 - Padaria Pão Quente Ltda", "3 - Pão Quente Botafogo") +
       NaoConfigurada("3 - Tecidos Fio de Ouro Ltda", "1 - Fio de Ouro")));
}

TEST_F(GerarProtocoloTeste, AnEmptyOrUnknownTypeListListsNothingWithoutFailing) {
  // An empty list and a list of codes the process does not know both run without error. Each
  // iteration reruns the whole generation from the same "Tipo Folha" value.
  for (const char *tipos : {"", "x;99"}) {
    SCOPED_TRACE(tipos);
    P("pTipoFolha")->SetAsString(QStringLiteral("1"));
    ASSERT_EQ(Gerar({.Tipos = tipos, .Forma = "1", .Empresas = "1"}), QString());
    // With no known type, neither the proposals nor their items get a row, and the single
    // configured establishment reports that nothing was listed.
    EXPECT_TRUE(Mestre().IsEmpty());
    EXPECT_TRUE(Detalhe().IsEmpty());
    // The first heading names every debit and payroll type whatever is
    // ticked.
    EXPECT_EQ(Arvore(), (QStringList{kCabecalho, "  4 Empresa: 1 - Organização Contábil Exemplo Ltda",
                                     "    4 Filial: 1 - Exemplo Matriz", "      4 Nenhum item foi listado (informação)",
                                     kCabecalhoFinanceiro}));
  }
}

// --- the run

TEST_F(GerarProtocoloTeste, OneProposalPerTypeTheTreeOfEveryEstablishmentAndTheUnconfiguredOnesSkipped) {
  // The run with the default parameters, over all three companies.
  ASSERT_EQ(Gerar(), QString());
  EXPECT_EQ(Arvore(), (QStringList{kCabecalho,
                                   "  4 Empresa: 1 - Organização Contábil Exemplo Ltda (confirmação)",
                                   "    4 Filial: 1 - Exemplo Matriz (confirmação)",
                                   "      5 Débitos Federais: 4 itens listados",
                                   "      5 Débitos Municipais: 1 itens listados",
                                   "      5 Débitos Sindicais: 1 itens listados",
                                   "      5 Débitos GPS: 1 itens listados",
                                   "      5 Débitos FGTS: 1 itens listados",
                                   "      5 Débitos de Folha: 2 itens listados",
                                   "  4 Empresa: 2 - Padaria Pão Quente Ltda (erro)",
                                   "    4 Filial: 1 - Pão Quente Augusta (confirmação)",
                                   "      5 Débitos Federais: 2 itens listados",
                                   "      5 Débitos Estaduais: 2 itens listados",
                                   "      5 Débitos Municipais: 1 itens listados",
                                   "      5 Débitos Sindicais: 1 itens listados",
                                   "      5 Débitos GPS: 1 itens listados",
                                   "      5 Débitos FGTS: 1 itens listados",
                                   "      5 Débitos de Folha: 2 itens listados",
                                   "    4 Filial: 2 - Pão Quente Campinas (confirmação)",
                                   "      5 Débitos Estaduais: 1 itens listados",
                                   "      5 Débitos GPS: 1 itens listados",
                                   "      5 Débitos FGTS: 1 itens listados",
                                   "      5 Débitos de Folha: 1 itens listados",
                                   "    4 Filial: 3 - Pão Quente Botafogo (erro)",
                                   "      0 Filial não configurada no Protocolo.",
                                   "  4 Empresa: 3 - Tecidos Fio de Ouro Ltda (erro)",
                                   "    4 Filial: 1 - Fio de Ouro (erro)",
                                   "      0 Filial não configurada no Protocolo.",
                                   kCabecalhoFinanceiro} +
                       NaoConfigurada("2 - Padaria Pão Quente Ltda", "3 - Pão Quente Botafogo") +
                       NaoConfigurada("3 - Tecidos Fio de Ouro Ltda", "1 - Fio de Ouro") +
                       NaoConfigurada("2 - Padaria Pão Quente Ltda", "3 - Pão Quente Botafogo") +
                       NaoConfigurada("3 - Tecidos Fio de Ouro Ltda", "1 - Fio de Ouro")));
  const QStringList propostas = Propostas();
  // 17 proposals, one per "5" line of the tree: 6 for company 1, 7 for company 2's establishment 1
  // and 4 for its establishment 2.
  ASSERT_EQ(propostas.size(), 17);
  // Propostas joins the proposal code, company, establishment and observation with "|". The
  // observation is the type title and the clock's timestamp.
  EXPECT_EQ(propostas.first(), QStringLiteral("1|1|1|Débitos Federais - Gerado em 01/12/2026 09:30:00"));
  // Index 6 is the seventh proposal. Company 1 took codes 1 to 6, so code 7 is the first of
  // company 2's establishment 1.
  EXPECT_EQ(propostas.at(6), QStringLiteral("7|2|1|Débitos Federais - Gerado em 01/12/2026 09:30:00"));
  EXPECT_EQ(propostas.last(), QStringLiteral("17|2|2|Débitos de Folha - Gerado em 01/12/2026 09:30:00"));
  // 24 items: 4+1+1+1+1+2 = 10 for company 1, 2+2+1+1+1+1+2 = 10 for company 2's establishment 1,
  // and 1+1+1+1 = 4 for its establishment 2.
  EXPECT_EQ(Detalhe().RecordCount(), 24);
  // Each proposal numbers its own items from 1.
  EXPECT_EQ(Itens().mid(0, 5),
            (QStringList{"1|1|D01FED;1;1", "1|2|D01FED;1;2", "1|3|D01FED;1;3", "1|4|D01FED;1;4", "2|1|D03MUN;1;1"}));
  // The establishment's delivery form and the run's stamps.
  TnClientDataSet cursor;
  // Locates on a cloned cursor, which moves independently of the master dataset's current record.
  cursor.CloneCursor(&Mestre(), true);
  ASSERT_TRUE(cursor.Locate(QStringLiteral("CODIGOPROTOCOLO"), 7));
  // Proposal 7 belongs to company 2's establishment 1, and its delivery form comes from that
  // establishment's configuration.
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("FORMAENTREGA"))->AsString(), QStringLiteral("3"));
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("EMPRESA"))->AsString(), QStringLiteral("2 - Padaria Pão Quente Ltda"));
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("ESTAB"))->AsString(), QStringLiteral("1 - Pão Quente Augusta"));
  // The launch date of the proposal is the clock's day, not a date taken from any debit.
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("DATALCTOPRO"))->AsDate(), QDate(2026, 12, 1));
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("TIPOPRO"))->AsInteger(), 1);
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("NATUREZAPRO"))->AsString(), QStringLiteral("1"));
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger(), 1);
  // Nothing has been marked yet, so no proposal reads as fully selected.
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("TODOSSELECIONADOS"))->AsInteger(), 0);
}

TEST_F(GerarProtocoloTeste, ADebitItemCarriesItsDebitsValuesKeysAndTheTypesDescription) {
  // Company 1 only, with types 1 and 4: federal debits and the union debits.
  ASSERT_EQ(Gerar({.Tipos = "1;4", .Empresas = "1"}), QString());
  const QStringList campos{"TIPODEBITO",      "DESCRITEM",     "COMPETENCIA",     "DATALCTOPRO",  "VENCIMENTO",
                           "VALOR",           "CODIGOIMPOSTO", "VARIACAOIMPOSTO", "PROTOCOLO",    "CODIGODOCEMP",
                           "CODIGOFUNCCONTR", "CANCELADO",     "CHAVEDEBITO",     "MODULO",       "GERAR",
                           "TABELA",          "TABELACHAVE",   "ORIGEMDADO",      "CODIGOUSUARIO"};
  // The competence is the first day of November, and the launch date is the clock's day. GERAR=0
  // shows that the item starts unmarked. PROTOCOLO is empty because the debit is still free, and
  // TABELA/TABELACHAVE name the table and key-column suffix the save will stamp.
  EXPECT_EQ(Item(QStringLiteral("D01FED;1;1"), campos),
            QStringLiteral("TIPODEBITO=Débitos Federais|DESCRITEM=IRPJ - Estimativa Mensal - Competência 11/2026|"
                           "COMPETENCIA=01/11/2026|DATALCTOPRO=01/12/2026|VENCIMENTO=31/12/2026|VALOR=1250|"
                           "CODIGOIMPOSTO=1|VARIACAOIMPOSTO=0|PROTOCOLO=|CODIGODOCEMP=|CODIGOFUNCCONTR=|CANCELADO=0|"
                           "CHAVEDEBITO=1|MODULO=CTR|GERAR=0|TABELA=DEBITOFEDERAL|TABELACHAVE=FED|ORIGEMDADO=1|"
                           "CODIGOUSUARIO=1"));
  // The union table: its own key column, and no observation to fill.
  EXPECT_EQ(Item(QStringLiteral("D04SIND;1;1"), {"TABELA", "TABELACHAVE", "CHAVEDEBITO", "VALOR"}),
            QStringLiteral("TABELA=DEBITOSINDICAL|TABELACHAVE=SIND|CHAVEDEBITO=1|VALOR=180"));
  // Type 4 is processed after type 1, so after the run the process still holds the union table and
  // its key suffix.
  EXPECT_EQ(FProcesso->Tabela(), QStringLiteral("DEBITOSINDICAL"));
  EXPECT_EQ(FProcesso->ChaveDebito(), QStringLiteral("SIND"));

  // Rewrites the description templates of types 1 and 4, so the next run rebuilds DESCRITEM from
  // the new tokens.
  ExecutarSQLDireto(
      QStringLiteral("update CFGTIPOPROTOCOLO set DESCRTIPOPROTOCOLO = '[DESCRIMPOSTO] [OBSERVDEBITO]' "
                     "where CODIGOTIPOPROTOCOLO in (1, 4)"));
  ASSERT_EQ(Gerar({.Tipos = "1;4", .Empresas = "1"}), QString());
  // For the federal debit, both tokens are replaced: the tax's description, then the debit's
  // observation.
  EXPECT_EQ(Item(QStringLiteral("D01FED;1;1"), {"DESCRITEM"}),
            QStringLiteral("DESCRITEM=Imposto de Renda Pessoa Jurídica Lucro presumido"));
  // The union debit replaces the tax token, but [OBSERVDEBITO] stays as written.
  EXPECT_EQ(Item(QStringLiteral("D04SIND;1;1"), {"DESCRITEM"}),
            QStringLiteral("DESCRITEM=Contribuição Sindical [OBSERVDEBITO]"));
}

TEST_F(GerarProtocoloTeste, EveryEstablishmentsItemsAreDescribedFromTheirOwnRows) {
  // One statement per table serves every establishment of the pass; each
  // item still describes its own row, also after the template changed.
  for (const char *modelo : {"[CODIGOEMPRESA]/[CODIGOESTAB]/[CHAVEDEBITO]", "[codigoestab]-[CODIGOEMPRESA]"}) {
    SCOPED_TRACE(modelo);
    // Types 1, 2 and 10 get the same template, bound as a parameter.
    ExecutarSQLDireto(QStringLiteral("update CFGTIPOPROTOCOLO set DESCRTIPOPROTOCOLO = :m "
                                     "where CODIGOTIPOPROTOCOLO in (1, 2, 10)"),
                      {QString::fromLatin1(modelo)});
    ASSERT_EQ(Gerar({.Tipos = "1;2;10", .Empresas = "1-2"}), QString());
    // Each line has the proposal's company and establishment, then the item's description and
    // debit key: four fields split on "|".
    const QStringList itens = ItensComProposta({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")},
                                               {QStringLiteral("DESCRITEM"), QStringLiteral("CHAVEDEBITO")});
    QSet<QString> estabs;
    for (const QString &linha : itens) {
      const QStringList v = linha.split(u'|');
      ASSERT_EQ(v.size(), 4) << linha.toStdString();
      // The expected text pads the company and establishment to 4 digits and the key to 6. Company
      // 2, establishment 1, key 3 gives "0002/0001/000003" under the first template, and
      // "0001-0002" under the second.
      const QString empresa = v[0].rightJustified(4, u'0');
      const QString estab = v[1].rightJustified(4, u'0');
      const QString esperado = QLatin1String(modelo).startsWith(QLatin1String("[CODIGOEMPRESA]"))
                                   ? empresa + u'/' + estab + u'/' + v[3].rightJustified(6, u'0')
                                   : estab + u'-' + empresa;
      EXPECT_EQ(v[2], esperado) << linha.toStdString();
      estabs.insert(v[0] + u'/' + v[1]);
    }
    // At least three distinct establishments must appear, so the check covers rows of several
    // establishments described by one statement.
    EXPECT_GE(estabs.size(), 3);
  }
}

TEST_F(GerarProtocoloTeste, PayrollDebitsComeWithTheirEmployeeAndNoTax) {
  // An employee the payroll does not know: the debit is not listed.
  ExecutarSQLDireto(QStringLiteral(
      "insert into DEBITOFOLHA (CODIGOEMPRESA, CHAVEDEBITOFOLHA, CODIGOESTAB, DATALCTOCTR, VALORDEBITO, "
      "DATAVENCIMENTO, SITUACAODEBITO, CODIGOTABCTBCTR, CHAVEORIGEM, CODIGOUSUARIO, CODIGOFUNCCONTR) values (1, 9, 1, "
      "'2026-11-30', '10.00', '2026-12-07', 0, 2701, 'FPA', 2, 99)"));
  // Company 1's payroll debits: keys 1 and 2 are listed, and the inserted key 9 with employee 99
  // is not.
  ASSERT_EQ(Gerar({.Tipos = "10", .Empresas = "1"}), QString());
  EXPECT_EQ(Itens(), (QStringList{"1|1|D10FOLHA;1;1", "1|2|D10FOLHA;1;2"}));
  // Payroll items leave the tax code and variation empty. Their description names the payroll with
  // the employee code padded to 4 digits, the employee, and the competence.
  EXPECT_EQ(Item(QStringLiteral("D10FOLHA;1;2"),
                 {"TIPODEBITO", "DESCRITEM", "CODIGOIMPOSTO", "VARIACAOIMPOSTO", "TABELA", "TABELACHAVE"}),
            QStringLiteral("TIPODEBITO=Débitos de Folha|DESCRITEM=Folha 0002 - Rafael Teixeira Duarte - Competência "
                           "11/2026|CODIGOIMPOSTO=|VARIACAOIMPOSTO=|TABELA=DEBITOFOLHA|TABELACHAVE=FOLHA"));
  EXPECT_EQ(Propostas(), (QStringList{"1|1|1|Débitos de Folha - Gerado em 01/12/2026 09:30:00"}));
}

TEST_F(GerarProtocoloTeste, ASingleProtocolHoldsEveryTypeNumberedAcrossTypesWithoutATitle) {
  // Form "1" puts every ticked type into one proposal.
  ASSERT_EQ(Gerar({.Tipos = "1;5", .Forma = "1", .Empresas = "1"}), QString());
  // With a single protocol, the observation has no type title, only the timestamp.
  EXPECT_EQ(Propostas(), (QStringList{"1|1|1|Gerado em 01/12/2026 09:30:00"}));
  // The sequence runs across types: the four federal items take 1 to 4 and the GPS item takes 5.
  EXPECT_EQ(Itens(),
            (QStringList{"1|1|D01FED;1;1", "1|2|D01FED;1;2", "1|3|D01FED;1;3", "1|4|D01FED;1;4", "1|5|D05GPS;1;1"}));
  EXPECT_EQ(Arvore().mid(3, 2),
            (QStringList{"      5 Débitos Federais: 4 itens listados", "      5 Débitos GPS: 1 itens listados"}));

  // Form "2" splits the same debits into one proposal per type, and the GPS item restarts at
  // sequence 1 in proposal 2.
  ASSERT_EQ(Gerar({.Tipos = "1;5", .Forma = "2", .Empresas = "1"}), QString());
  EXPECT_EQ(Propostas(), (QStringList{"1|1|1|Débitos Federais - Gerado em 01/12/2026 09:30:00",
                                      "2|1|1|Débitos GPS - Gerado em 01/12/2026 09:30:00"}));
  EXPECT_EQ(Itens().last(), QStringLiteral("2|1|D05GPS;1;1"));
}

TEST_F(GerarProtocoloTeste, AnEstablishmentWithNoRowsGivesItsProposalNumberToTheNext) {
  // An existing protocol 41 makes the new proposals start at 42.
  ExecutarSQLDireto(
      QStringLiteral("insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, DATALCTOPRO, "
                     "TIPOPRO, CANCELADO, NATUREZAPRO) values (41, 1, 1, '2026-11-02', '2', '0', '1')"));
  // Company 1's new establishment 2 sorts between 1/1 and 2/1 in the visiting order.
  NovoEstab(1, 2, true);  // configured, no debits: between 1/1 and 2/1
  for (const char *forma : {"1", "2"}) {
    SCOPED_TRACE(forma);
    ASSERT_EQ(Gerar({.Tipos = "1;2", .Forma = forma, .Empresas = "1-2", .Estabs = "1-2"}), QString());
    QStringList donos;
    // Keeps the code, company and establishment of each proposal.
    for (const QString &linha : Propostas()) donos << linha.section(u'|', 0, 2);
    // Form 1: 1/1, 2/1 and 2/2 take 42, 43 and 44. Form 2: 1/1 has federal debits only (42), 2/1
    // has federal and state debits (43, 44), and 2/2 has state debits only (45). The empty 1/2
    // takes no number either way.
    if (QLatin1String(forma) == QLatin1String("1"))
      EXPECT_EQ(donos, (QStringList{"42|1|1", "43|2|1", "44|2|2"}));
    else
      EXPECT_EQ(donos, (QStringList{"42|1|1", "43|2|1", "44|2|1", "45|2|2"}));
    // Index 4 follows the heading, company 1, its establishment 1 and that establishment's federal
    // line.
    EXPECT_EQ(Arvore().at(4), QStringLiteral("    4 Filial: 2 - Nova"));
    EXPECT_EQ(Arvore().at(5), QStringLiteral("      4 Nenhum item foi listado (informação)"));
    // The items follow their establishment's proposal.
    EXPECT_EQ(Item(QStringLiteral("D02EST;2;2"), {"CODIGOPROTOCOLO"}), QLatin1String(forma) == QLatin1String("1")
                                                                           ? QStringLiteral("CODIGOPROTOCOLO=44")
                                                                           : QStringLiteral("CODIGOPROTOCOLO=45"));
  }
}

TEST_F(GerarProtocoloTeste, SemProtocoloHidesAProtocolledDebitAndTodosShowsItUnmarkable) {
  // Marks company 1's federal debit 2 as already protocolled, under code 77.
  ExecutarSQLDireto(
      QStringLiteral("update DEBITOFEDERAL set CODIGOPROTOCOLO = 77 where CODIGOEMPRESA = 1 and CHAVEDEBITOFED = 2"));
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "1"}), QString());
  // "Sem Protocolo" leaves key 2 out, and the remaining items are renumbered 1 to 3 with no gap.
  EXPECT_EQ(Itens(), (QStringList{"1|1|D01FED;1;1", "1|2|D01FED;1;3", "1|3|D01FED;1;4"}));

  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "1", .Listar = "1"}), QString());
  EXPECT_EQ(Itens(), (QStringList{"1|1|D01FED;1;1", "1|2|D01FED;1;2", "1|3|D01FED;1;3", "1|4|D01FED;1;4"}));
  EXPECT_EQ(Item(QStringLiteral("D01FED;1;2"), {"PROTOCOLO"}), QStringLiteral("PROTOCOLO=77"));
  // Captures the dialog texts the process shows and accepts them, so the refusal below can be read
  // back.
  TnDialogosTeste dialogos;
  dialogos->SetAceitarMensagens(true);
  ASSERT_TRUE(Mestre().Locate(QStringLiteral("CODIGOPROTOCOLO"), 1));
  ASSERT_TRUE(FProcesso->DBGridEH()->MostrarRowDetailPanel());
  ASSERT_TRUE(Detalhe().Locate(QStringLiteral("SEQITEMPRO"), 2));
  // Tries to mark item 2, the protocolled debit. The message names protocol 77 and the item stays
  // unmarked.
  FProcesso->MarcarItem();
  EXPECT_EQ(dialogos->Textos(),
            (QStringList{"Este item não pode ser selecionado, pois já teve o protocolo 77 gerado."}));
  ASSERT_TRUE(FProcesso->BtnSelTodos()->Click());
  // Selecting all marks every free item, while item 2 stays at 0.
  EXPECT_EQ(Linhas(Detalhe(), {"SEQITEMPRO", "GERAR"}), (QStringList{"1|1", "2|0", "3|1", "4|1"}));
}

TEST_F(GerarProtocoloTeste, DebitsNotDeliveredByProtocolAreNeverListed) {
  // Company 2's federal debit 3 (establishment 2) is paid by automatic debit.
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "2", .Estabs = "2", .Listar = "1"}), QString());
  EXPECT_TRUE(Mestre().IsEmpty());
  // With FORMADEBITO set to 2, the same debit is listed under the default listing.
  ExecutarSQLDireto(
      QStringLiteral("update DEBITOFEDERAL set FORMADEBITO = 2 where CODIGOEMPRESA = 2 and "
                     "CHAVEDEBITOFED = 3"));
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "2", .Estabs = "2"}), QString());
  EXPECT_EQ(Itens(), (QStringList{"1|1|D01FED;2;3"}));
}

TEST_F(GerarProtocoloTeste, TheDueDateFilterReplacesTheLaunchDateFilter) {
  // Federal debits of company 1: launched in November, due on 24/12 (keys 3
  // and 4) and 31/12 (keys 1 and 2).
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "1", .Inicio = "25/12/2026", .Fim = "31/12/2026"}), QString());
  EXPECT_TRUE(Mestre().IsEmpty());
  // Filtering by due date keeps keys 1 and 2, both due on 31/12, and drops keys 3 and 4, due on
  // 24/12.
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "1", .TipoData = "2", .Inicio = "25/12/2026", .Fim = "31/12/2026"}),
            QString());
  EXPECT_EQ(Itens(), (QStringList{"1|1|D01FED;1;1", "1|2|D01FED;1;2"}));
  // The competence is the month of the range's end.
  EXPECT_EQ(Item(QStringLiteral("D01FED;1;1"), {"COMPETENCIA"}), QStringLiteral("COMPETENCIA=01/12/2026"));
  // The due-date filter over the default range finds nothing: that range reaches the November
  // launches but none of the December due dates.
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "1", .TipoData = "2"}), QString());
  EXPECT_TRUE(Mestre().IsEmpty());
}

// With no financial type ticked, each walk of the financial pass still
// reports it under its own lines.
TEST_F(GerarProtocoloTeste, AnUnconfiguredEstablishmentGetsItsErrorLineInEveryPassAndTheNextOneIsStillListed) {
  // Removes the configuration of company 2's establishment 1, which has debits.
  ExecutarSQLDireto(QStringLiteral("delete from CFGESTABPRO where CODIGOEMPRESA = 2 and CODIGOESTAB = 1"));
  // Only type 2, state debits, so establishment 2's single state debit is the only proposal.
  ASSERT_EQ(Gerar({.Tipos = "2", .Empresas = "2", .Estabs = "1-2"}), QString());
  const QStringList financeiro = NaoConfigurada("2 - Padaria Pão Quente Ltda", "1 - Pão Quente Augusta");
  EXPECT_EQ(Arvore(),
            (QStringList{kCabecalho, "  4 Empresa: 2 - Padaria Pão Quente Ltda (confirmação)",
                         "    4 Filial: 1 - Pão Quente Augusta (erro)", "      0 Filial não configurada no Protocolo.",
                         "    4 Filial: 2 - Pão Quente Campinas (confirmação)",
                         "      5 Débitos Estaduais: 1 itens listados", kCabecalhoFinanceiro} +
             financeiro + financeiro));
  EXPECT_EQ(Propostas(), (QStringList{"1|2|2|Débitos Estaduais - Gerado em 01/12/2026 09:30:00"}));
  // A delivery form that is no number counts as handed over.
  EXPECT_EQ(Mestre().FieldByName(QStringLiteral("FORMAENTREGA"))->AsString(), QStringLiteral("2"));
}

TEST_F(GerarProtocoloTeste, AFailureInsideThePassStopsTheRunNamingWhereAndListsNothing) {
  // Creates the failing subclass through its registered name. It fails only for type 3.
  TmVoxDPGerarProtocolo *falha = Novo(QStringLiteral("TmVoxDPGerarProtocoloFalhaTeste"));
  ASSERT_NE(falha, nullptr);
  // From here FProcesso is the failing process, and falha keeps the original until the swap back.
  std::swap(FProcesso, falha);
  // Type 1 alone succeeds and fills the master, so the checks below show that the failure also
  // clears an earlier listing.
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "1"}), QString());
  ASSERT_FALSE(Mestre().IsEmpty());
  // The federal proposal of company 1's establishment 1 is number 1, so the municipal one fails as
  // number 2. The message puts company, branch, proposal and type title in front of the thrown
  // text.
  EXPECT_EQ(Gerar({.Tipos = "1;3"}),
            QStringLiteral("Empresa: 1\r\nFilial: 1\r\nProtocolo: 2\r\nDébitos Municipais: Problemas ao montar a "
                           "descrição!\r\n'x' não é uma data válida para o campo DATAFINAL."));
  // After the failure, nothing is listed or written, the progress frame and data are released, the
  // selection button is off, and the master's controls are enabled again.
  EXPECT_TRUE(Mestre().IsEmpty());
  EXPECT_TRUE(Detalhe().IsEmpty());
  EXPECT_EQ(FProcesso->Progresso(), nullptr);
  EXPECT_EQ(FProcesso->Dados(), nullptr);
  EXPECT_FALSE(FProcesso->BtnSelItem()->Enabled());
  EXPECT_FALSE(Mestre().ControlsDisabled());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 0);

  // A key the origin keys cannot hold fails the same way.
  std::swap(FProcesso, falha);
  // A negative key. The run stops with the company and key it could not put into an origin key.
  NovoDebitoFederal(1, -5, 1, QDate(2026, 12, 31));
  EXPECT_EQ(Gerar({.Tipos = "1", .Empresas = "1"}),
            QStringLiteral("Empresa: 1\r\nFilial: 1\r\nProtocolo: 1\r\nDébitos Federais: Empresa ou chave de débito "
                           "inválida: 1, -5."));
}

// The debit pass counts establishments on its total bar. Each financial
// walk counts an establishment's ticked types on the total bar ("Gerando
// <type> por <walk>", the debit types too, which list nothing there), with
// the establishment and then its clients on the partial one.
TEST_F(GerarProtocoloTeste, TheProgressShowsEachEstablishmentThenEachTypeOfTheFinancialWalksAndIsFreedAtTheEnd) {
  QStringList totais;
  QStringList parciais;
  QSet<QString> pares;
  // Installs a hook for every progress frame created during the run, and keeps the previous hook
  // to restore.
  const TnFraProgresso::TnAoCriar anterior = TnFraProgresso::SetAoCriar([&](TnFraProgresso &frame) {
    frame.Observar([&](TnFraProgresso &f, TnEventoProgresso evento) {
      // Only changes while the frame shows both bars are recorded.
      if (evento != TnEventoProgresso::Alterado || f.Modo() != TnModoProgresso::Multiplo) return;
      // A text is appended only when it differs from the last one kept, so repeated updates
      // collapse into one entry.
      if (totais.isEmpty() || totais.last() != f.Total().Texto) totais << f.Total().Texto;
      if (parciais.isEmpty() || parciais.last() != f.Parcial().Texto) parciais << f.Parcial().Texto;
      pares.insert(f.Total().Texto + QStringLiteral(" / ") + f.Parcial().Texto);
    });
  });
  const QString erro = Gerar({.Tipos = "1;11", .Empresas = "1-2", .Estabs = "1"});
  // The hook is restored before the first assertion, because a failing ASSERT leaves the function
  // and would otherwise keep it installed.
  TnFraProgresso::SetAoCriar(anterior);
  ASSERT_EQ(erro, QString());
  // Per establishment, one walk shows an empty total text, then the federal type, then the
  // invoices type.
  const QStringList porEstab = {"", "Gerando Débitos Federais por %1", "Gerando Notas Fiscais por %1"};
  // The debit pass goes through two establishments: company 1's and company 2's establishment 1,
  // chosen by "1-2" and "1".
  QStringList esperados = {"", "1 - Organização Contábil Exemplo Ltda  -  1 - Exemplo Matriz",
                           "2 - Padaria Pão Quente Ltda  -  1 - Pão Quente Augusta"};
  // Each walk adds its own name, then the three texts for each of the two establishments: 3 + 2 ×
  // (1 + 2 × 3) = 17 expected entries.
  for (const QString &modo : {QStringLiteral("Escritório"), QStringLiteral("Cliente")}) {
    esperados << modo;
    for (int estab = 0; estab < 2; ++estab)
      for (const QString &texto : porEstab) esperados << texto.arg(modo);
  }
  EXPECT_EQ(totais, esperados);
  for (const QString &texto : parciais)
    EXPECT_FALSE(texto.startsWith(QStringLiteral("Gerando"))) << texto.toStdString();
  // The partial bar names each establishment as "company - establishment".
  EXPECT_TRUE(parciais.contains(QStringLiteral("1 - 1")));
  EXPECT_TRUE(parciais.contains(QStringLiteral("2 - 1")));
  // During the invoices type, the partial bar moves on to the clients in both walks.
  EXPECT_TRUE(pares.contains(QStringLiteral("Gerando Notas Fiscais por Escritório / Processando Clientes...")));
  EXPECT_TRUE(pares.contains(QStringLiteral("Gerando Notas Fiscais por Cliente / Processando Clientes...")));
  // The frame is gone once the run ends.
  EXPECT_EQ(FProcesso->Progresso(), nullptr);
}

// --- the selection buttons

TEST_F(GerarProtocoloTeste, TheSelectionButtonsFollowTheListingAndMarkWhatTheFocusedGridShows) {
  // Company 99 has nothing, so the run ends with an empty listing.
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "99"}), QString());
  TnFrmVisual *form = FProcesso->Form();
  ASSERT_NE(form, nullptr);
  TnToolButton *item = FProcesso->BtnSelItem();
  TnToolButton *todos = FProcesso->BtnSelTodos();
  // Each button is found on the form by its hint, and must be the same object the process exposes.
  ASSERT_EQ(form->ToolButton(QStringLiteral("Selecionar item.")), item);
  ASSERT_EQ(form->ToolButton(QStringLiteral("Selecionar todos.")), todos);
  EXPECT_EQ(item->Hint(), QStringLiteral("Selecionar item."));
  EXPECT_EQ(item->ImageIndex(), 112);
  EXPECT_EQ(item->ShortCutStr(), QStringLiteral("Ctrl+Enter"));
  EXPECT_EQ(todos->ImageIndex(), 196);
  EXPECT_EQ(todos->ShortCutStr(), QStringLiteral("Ctrl+Ins"));
  // Nothing listed: nothing to select.
  EXPECT_FALSE(item->Enabled());
  EXPECT_FALSE(todos->Enabled());

  // Two proposals for company 1: federal with four items, and GPS with one.
  ASSERT_EQ(Gerar({.Tipos = "1;5", .Empresas = "1"}), QString());
  EXPECT_TRUE(item->Enabled());
  EXPECT_TRUE(todos->Enabled());
  // The protocol grid has the focus after a run: its protocol's items.
  ASSERT_TRUE(FProcesso->DBGridEH()->Focado());
  // With the proposal grid focused, the item button marks every item of the current proposal,
  // proposal 1. The GPS item stays 0.
  ASSERT_TRUE(item->Click());
  EXPECT_EQ(Linhas(Detalhe(), {"CODIGOPROTOCOLO", "SEQITEMPRO", "GERAR"}),
            (QStringList{"1|1|1", "1|2|1", "1|3|1", "1|4|1", "2|1|0"}));
  // With the item grid focused, the same button switches only the current item, item 3, from 1 to
  // 0.
  ASSERT_TRUE(FProcesso->DBGridEHDet()->SetFocus());
  ASSERT_TRUE(Detalhe().Locate(QStringLiteral("SEQITEMPRO"), 3));
  ASSERT_TRUE(item->Click());
  EXPECT_EQ(Linhas(Detalhe(), {"GERAR"}), (QStringList{"1", "1", "0", "1", "0"}));

  // Every item switched: item 3 and the GPS one on, the rest off.
  ASSERT_TRUE(todos->Click());
  EXPECT_EQ(Linhas(Detalhe(), {"GERAR"}), (QStringList{"0", "0", "1", "0", "1"}));
  // Proposal 1 now has only item 3 on, and proposal 2 has its single item on, so only the second
  // counts as fully selected.
  EXPECT_EQ(Linhas(Mestre(), {"TODOSSELECIONADOS"}), (QStringList{"0", "1"}));
  // Selecting all closes the detail panel and returns the master to its first record.
  EXPECT_FALSE(FProcesso->DBGridEH()->RowDetailPanelVisivel());
  EXPECT_EQ(Mestre().RecNo(), 1);
  // From nothing marked, everything.
  FProcesso->actCancelarExecute(nullptr);
  EXPECT_EQ(Linhas(Detalhe(), {"GERAR"}), (QStringList{"0", "0", "0", "0", "0"}));
  ASSERT_TRUE(todos->Click());
  EXPECT_EQ(Linhas(Detalhe(), {"GERAR"}), (QStringList{"1", "1", "1", "1", "1"}));
  EXPECT_EQ(Linhas(Mestre(), {"TODOSSELECIONADOS"}), (QStringList{"1", "1"}));
  // Marks are pending changes, and both datasets keep their controls enabled.
  EXPECT_TRUE(FProcesso->TemAlteracao());
  EXPECT_FALSE(Mestre().ControlsDisabled());
  EXPECT_FALSE(Detalhe().ControlsDisabled());
}

// --- the save

TEST_F(GerarProtocoloTeste, TheSaveStampsOnlyTheDebitOfThatKeyAndCompanyWithDatesWithoutTime) {
  // Types 1 and 3 over all companies. Company 1 gets federal as proposal 1 and municipal as
  // proposal 2, and company 2's establishment 1 starts at proposal 3.
  ASSERT_EQ(Gerar({.Tipos = "1;3"}), QString());
  // Company 2's federal debit 1 (proposal 3); company 1 has a federal debit
  // 1 too.
  ASSERT_TRUE(Mestre().Locate(QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"), QVariantList{2, 1}));
  ASSERT_TRUE(FProcesso->DBGridEH()->MostrarRowDetailPanel());
  // The origin key names the company, so company 2's debit 1 is not mistaken for company 1's debit
  // 1.
  ASSERT_TRUE(Detalhe().Locate(QStringLiteral("CHAVEORIGEM"), QStringLiteral("D01FED;2;1")));
  FProcesso->MarcarItem();
  // Company 1's municipal debit (proposal 2): the longest title still leaves
  // the whole observation.
  ASSERT_TRUE(Mestre().Locate(QStringLiteral("OBSERVACAO"),
                              QStringLiteral("Débitos Municipais - Gerado em 01/12/2026 09:30:00")));
  FProcesso->MarcarItensMaster();
  ASSERT_EQ(Gravar(), QString());

  // Numbered in proposal order.
  EXPECT_EQ(ProtocoloDoDebito("DEBITOMUNICIPAL", "MUN", 1, 1).toLongLong(), 1);
  EXPECT_TRUE(ProtocoloDoDebito("DEBITOMUNICIPAL", "MUN", 2, 1).isNull());
  EXPECT_EQ(ProtocoloDoDebito("DEBITOFEDERAL", "FED", 2, 1).toLongLong(), 2);
  EXPECT_TRUE(ProtocoloDoDebito("DEBITOFEDERAL", "FED", 1, 1).isNull());
  // Exactly one debit of each table is stamped. The twin keys of the other company stay free.
  EXPECT_EQ(Contar(QStringLiteral("DEBITOFEDERAL"), QStringLiteral("CODIGOPROTOCOLO is not null")), 1);
  EXPECT_EQ(Contar(QStringLiteral("DEBITOMUNICIPAL"), QStringLiteral("CODIGOPROTOCOLO is not null")), 1);

  EXPECT_EQ(Valor(QStringLiteral("select OBSERVACAO from PROTOCOLO where CODIGOPROTOCOLO = 1")).toString(),
            QStringLiteral("Débitos Municipais - Gerado em 01/12/2026 09:30:00"));
  // The dates are stored without time: the clock's 09:30 does not reach the stored launch date.
  EXPECT_EQ(Valor(QStringLiteral("select DATALCTOPRO from PROTOCOLO where CODIGOPROTOCOLO = 2")).toString(),
            QStringLiteral("2026-12-01"));
  auto item = [&](const char *coluna) {
    return Valor(QStringLiteral("select %1 from PROTOCOLOITEM where CODIGOPROTOCOLO = 2 and SEQITEMPRO = 1")
                     .arg(QLatin1String(coluna)))
        .toString();
  };
  EXPECT_EQ(item("DATALCTOPRO"), QStringLiteral("2026-12-01"));
  EXPECT_EQ(item("VENCIMENTO"), QStringLiteral("2026-12-24"));
  // The competence is stored as the first day of the month, not the day of any date in the range.
  EXPECT_EQ(item("COMPETENCIA"), QStringLiteral("2026-11-01"));
  EXPECT_EQ(item("CHAVEORIGEM"), QStringLiteral("D01FED;2;1"));
  EXPECT_EQ(item("DESCRITEM"), QStringLiteral("PIS - Competência 11/2026"));
  EXPECT_EQ(item("VALOR").toDouble(), 182.35);
}

TEST_F(GerarProtocoloTeste, ADebitWithoutDueDateKeepsNoneUpToTheStoredItem) {
  // A null QDate variant stores the federal debit with no due date.
  NovoDebitoFederal(1, 20, 1, QVariant(QMetaType(QMetaType::QDate)));
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "1"}), QString());
  // The item keeps an empty due date, and its value appears with a comma as decimal separator.
  EXPECT_EQ(Item(QStringLiteral("D01FED;1;20"), {"VENCIMENTO", "VALOR"}), QStringLiteral("VENCIMENTO=|VALOR=10,05"));
  FProcesso->MarcarItensMaster();
  ASSERT_EQ(Gravar(), QString());
  // The stored item's due date is null, not a filler date.
  EXPECT_TRUE(Valor(QStringLiteral("select VENCIMENTO from PROTOCOLOITEM where CHAVEORIGEM = 'D01FED;1;20'")).isNull());
}

TEST_F(GerarProtocoloTeste, ADebitProtocolledByAnotherUserAfterTheListingFailsTheWholeSave) {
  ASSERT_EQ(Gerar({.Tipos = "1", .Empresas = "1"}), QString());
  ASSERT_TRUE(FProcesso->BtnSelTodos()->Click());
  // After the listing and the marking, another update gives key 3 protocol 500.
  ExecutarSQLDireto(
      QStringLiteral("update DEBITOFEDERAL set CODIGOPROTOCOLO = 500 where CODIGOEMPRESA = 1 and CHAVEDEBITOFED = 3"));
  // One debit that is no longer free fails the whole save. The message names the company, branch,
  // proposal, type, description, table and key.
  EXPECT_EQ(Gravar(), QStringLiteral("Empresa: 1\r\nFilial: 1\r\nProtocolo: 1\r\nDébitos Federais: O débito \"PIS - "
                                     "Competência 11/2026\" (DEBITOFEDERAL, chave 3) não está mais livre: foi "
                                     "protocolado por outro usuário depois da listagem, ou excluído."));
  // No protocol is written, not even for the three debits that were still free.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 0);
  EXPECT_EQ(Contar(QStringLiteral("DEBITOFEDERAL"), QStringLiteral("CODIGOPROTOCOLO is not null")), 1);
  // The four listed items remain in the detail after the failed save.
  EXPECT_EQ(Detalhe().RecordCount(), 4);
}

// Configure, generate, mark all, save; cancel one item in the protocol
// register: its debit is free again and the next run lists it alone.
TEST_F(GerarProtocoloTeste, EndToEndAGeneratedDebitCancelledInTheRegisterIsListedAgain) {
  // Company 2's establishment 3 gets a federal debit due on 20/12. That establishment has had no
  // protocol configuration until now.
  NovoDebitoFederal(2, 10, 3, QDate(2026, 12, 20));
  // Configures it through the configuration data module, with document group 1.
  TnDMClientDataSet *config = Criar(QStringLiteral("TmVoxDMCfgEstabPro"));
  ASSERT_NE(config, nullptr);
  config->nClientDataSet->Append();
  config->nClientDataSet->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(2);
  config->nClientDataSet->FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(3);
  config->nClientDataSet->FieldByName(QStringLiteral("CODIGOGRUPODOC"))->SetAsInteger(1);
  config->nClientDataSet->Post();

  ASSERT_EQ(Gerar(), QString());
  // The establishment that used to report (erro) at this tree position is now configured.
  EXPECT_EQ(Arvore().at(23), QStringLiteral("    4 Filial: 3 - Pão Quente Botafogo (confirmação)"));
  const int itens = Detalhe().RecordCount();
  // 25 items: the default run's 24 plus the new debit.
  ASSERT_EQ(itens, 25);
  ASSERT_TRUE(FProcesso->BtnSelTodos()->Click());
  // Saves through the form, after which the listing is empty.
  ASSERT_TRUE(FProcesso->Form()->Gravar());
  EXPECT_TRUE(Mestre().IsEmpty());
  // 18 protocols: the default run's 17 proposals plus one for the newly configured establishment.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 18);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLOITEM")), itens);
  // Only the debit paid by automatic debit stays free.
  int livres = 0;
  // Counts the free debits across all seven debit tables.
  for (const char *tabela : {"DEBITOFEDERAL", "DEBITOESTADUAL", "DEBITOMUNICIPAL", "DEBITOSINDICAL", "DEBITOGPS",
                             "DEBITOFGTS", "DEBITOFOLHA"})
    livres += Contar(QLatin1String(tabela), QStringLiteral("CODIGOPROTOCOLO is null"));
  EXPECT_EQ(livres, 1);

  const qint64 protocolo = ProtocoloDoDebito("DEBITOFEDERAL", "FED", 2, 10).toLongLong();
  ASSERT_GT(protocolo, 0);
  // Sets the user's DireitoAltProtocolo right before the protocol register is opened.
  nDMDireitoUsuario()->SetDireito(nDMConexao()->CodigoUsuario(), QStringLiteral("DireitoAltProtocolo"), u'8');
  TnDMClientDataSet *registro = Criar(QStringLiteral("TmVoxDMProtocolo"));
  ASSERT_NE(registro, nullptr);
  QPointer<TnFrmVisual> form = registro->CriarForm();
  TmVoxDMProtocoloItem *itensRegistro = nullptr;
  // Takes the register's detail that is a protocol-item data module.
  for (TnDMClientDataSet *detalhe : registro->Detalhes())
    if (auto *i = dynamic_cast<TmVoxDMProtocoloItem *>(detalhe)) itensRegistro = i;
  ASSERT_NE(itensRegistro, nullptr);
  ASSERT_TRUE(registro->nClientDataSet->Locate(QStringLiteral("CODIGOPROTOCOLO"), protocolo));
  ASSERT_TRUE(itensRegistro->nClientDataSet->Locate(QStringLiteral("CHAVEORIGEM"), QStringLiteral("D01FED;2;10")));
  // Cancels the located item in the register, which leaves its debit with no protocol.
  itensRegistro->actCancelarItem(registro);
  EXPECT_TRUE(ProtocoloDoDebito("DEBITOFEDERAL", "FED", 2, 10).isNull());
  // Deletes the register's form through the guarded pointer.
  delete form.data();

  ASSERT_EQ(Gerar(), QString());
  // The new proposal takes the next free code, one past the stored protocols, for company 2's
  // establishment 3.
  EXPECT_EQ(Propostas(), (QStringList{QStringLiteral("%1|2|3|Débitos Federais - Gerado em 01/12/2026 09:30:00")
                                          .arg(Contar(QStringLiteral("PROTOCOLO")) + 1)}));
  // Only the cancelled debit is listed again, with its value of 10,05.
  EXPECT_EQ(Linhas(Detalhe(), {"CHAVEORIGEM", "VALOR"}), (QStringList{"D01FED;2;10|10,05"}));
}

TEST(GerarProtocoloTitulos, EveryTypeHasItsTitleAndUnknownCodesReadAsPayrollDebits) {
  // Codes 1 to 12 each have their own title. The codes 0 and 13, unknown to the list, fall back to
  // the payroll-debit title.
  const std::pair<int, const char *> titulos[] = {
      {1, "Débitos Federais"},   {2, "Débitos Estaduais"},
      {3, "Débitos Municipais"}, {4, "Débitos Sindicais"},
      {5, "Débitos GPS"},        {9, "Débitos FGTS"},
      {10, "Débitos de Folha"},  {6, "Folha de Pagamento"},
      {7, "Rescisão"},           {8, "Férias"},
      {11, "Notas Fiscais"},     {12, "Boletos"},
      {0, "Débitos de Folha"},   {13, "Débitos de Folha"},
  };
  for (const auto &[tipo, titulo] : titulos)
    EXPECT_EQ(TmVoxDPGerarProtocolo::GetTitulo(tipo), QString::fromUtf8(titulo));
}
