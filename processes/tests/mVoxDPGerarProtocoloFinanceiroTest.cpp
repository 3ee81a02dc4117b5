// The financial sources of "Gerar Protocolo" on the sample office of
// November 2026: office 1 works at company 1, establishment 1. Its clients:
// person 1 names company 2 / establishment 1 (the same code as the office),
// person 2 company 2 / establishment 2, person 3 names none. Invoices NFS
// 1001-1003 each have a receivable with a bank slip (1004 was cancelled and
// has none); person 1 also owes a fee slip (HON-2026-11-01); a receivable of
// person 3 paid in cash has no slip. The clock stands at 01/12/2026 09:30:00.
#include <QSet>

#include "mVoxGerarProtocoloTeste_U.h"
#include "mVoxItem_U.h"
#include "nClasseInfo_U.h"
#include "nDialogosTeste_U.h"
#include "nMapperFinanceiro_U.h"
#include "nSQLFuncoes_U.h"
#include "nToolButton_U.h"
#include "nUnidadeRegistro_U.h"

namespace {

// A description filler that gives more than an item holds: 250 characters
// for an invoice; for a boleto 199, then a character of two UTF-16 units
// across the 200th, then more.
class TmVoxDPGerarProtocoloDescricaoLongaTeste : public TmVoxDPGerarProtocolo {
 public:
  // Builds the normal description first, then lengthens it differently per type, so every check of
  // the cut can be made against text whose start and end are known.
  QString MontarDescricaoFIN(const TnMapperFinanceiro &fin) const override {
    const QString base = TmVoxDPGerarProtocolo::MontarDescricaoFIN(fin);
    // Type 11 is the invoice walk (its keys read "FIN;11;..."): the base text comes first and 250
    // 'y' follow, so a cut at 200 keeps the start "Nota Fiscal de Serviço NFS 1001" and ends
    // inside the y run.
    if (Tipo() == 11) return base + QString(250, u'y');
    // The two-unit character fills positions 200 and 201, so cutting whole characters at 200 keeps
    // the 199 'x' alone and drops both the character and the base text behind it.
    return QString(199, u'x') + QString::fromUtf8("\xF0\x9F\x93\x84") + base;
  }
};

// Every test runs on the sample data of the header; the helpers only add rows, change templates or
// read back the listing and what a save stamped.
class GerarProtocoloFinanceiroTeste : public TmVoxGerarProtocoloTeste {
 protected:
  // Registration starts before the base setup and ends only after the base teardown, so the
  // registered subclass exists for the whole life of the process under test.
  void SetUp() override {
    FUnidade.Inicializar();
    TmVoxGerarProtocoloTeste::SetUp();
  }
  void TearDown() override {
    TmVoxGerarProtocoloTeste::TearDown();
    FUnidade.Finalizar();
  }
  // Registers the long-description subclass under its own name, with the class it derives from, so
  // that Novo can build it by that name.
  TnUnidadeRegistro FUnidade = TnUnidadeRegistro::DeClasses([] {
    return QList<TnClasseInfo>{nInfoClasse<TmVoxDPGerarProtocoloDescricaoLongaTeste>(
        "TmVoxDPGerarProtocoloDescricaoLongaTeste", "TmVoxDPGerarProtocolo")};
  });

  // Every item as "company|establishment|origin key|protocol", sorted.
  QStringList ItensPorDestino() {
    // The protocol column comes out empty while a row is free, e.g. "1|1|FIN;11;1;NFS;1003|"; a
    // pre-stamped document reads "...|78".
    return ItensComProposta({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")},
                            {QStringLiteral("CHAVEORIGEM"), QStringLiteral("PROTOCOLO")});
  }
  // Company and establishment are QVariants so a test can store nulls as well as 0, which the
  // listing treats differently. The name is "Pessoa <code>".
  void Pessoa(int codigo, const QVariant &empresa, const QVariant &estab) {
    ExecutarSQLDireto(QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, CODIGOEMPRESA, CODIGOESTAB) "
                                     "values (:c, :n, :e, :s)"),
                      {codigo, QStringLiteral("Pessoa %1").arg(codigo), empresa, estab});
    // The second row makes the person a client, the role the financial walks look up.
    ExecutarSQLDireto(QStringLiteral("insert into PESSOAFINCLIENTE (CODIGOPESSOAFIN) values (:c)"), {codigo});
  }
  // A receivable of November with its slip (`nossoNumero`), and its invoice
  // when `numeroNS` is given.
  void Receber(int escritorio, const QString &documento, int cliente, const QVariant &nossoNumero,
               const QVariant &numeroNS = QVariant(), const QVariant &protocolo = QVariant()) {
    // The series is "NFS" only when an invoice number is given; a bare slip has both series and
    // number null and so points at no invoice.
    const QVariant serie = numeroNS.isNull() ? QVariant() : QVariant(QStringLiteral("NFS"));
    // Every receivable added here is issued 05/11/2026, due 25/11/2026 and worth 100.00; a
    // non-null `protocolo` stores it as already protocolled.
    ExecutarSQLDireto(
        QStringLiteral("insert into CONTARECEBER (CODIGOESCRIT, NUMERODCTOCR, SERIENS, NUMERONS, CODIGOCLIENTE, "
                       "DATAEMISSAOCR, DATAVCTOCR, VALORCR, NOSSONUMERO, CODIGOPROTOCOLO) values (:e, :d, :s, :n, :c, "
                       ":de, :dv, :v, :nn, :p)"),
        {escritorio, documento, serie, numeroNS, cliente, QDate(2026, 11, 5), QDate(2026, 11, 25),
         QStringLiteral("100.00"), nossoNumero, protocolo});
  }
  // Defaults to a live invoice (CANCELADANS 0) with VISTAPRAZO 1, which the templates render as "A
  // Prazo"; Nota(1, 2002, 1, 0) renders as "À Vista" and cancelled "Sim".
  void Nota(int escritorio, int numero, int cancelada = 0, int vistaPrazo = 1) {
    ExecutarSQLDireto(QStringLiteral("insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, DATAEMISSAONS, "
                                     "VALORLIQUIDO, VISTAPRAZO, CANCELADANS) values (:e, 'NFS', :n, :d, :v, :vp, :c)"),
                      {escritorio, numero, QDate(2026, 11, 5), QStringLiteral("100.00"), vistaPrazo, cancelada});
  }
  // Adds an office tied to a company and establishment, so documents can come from an office other
  // than 1.
  void Escritorio(int codigo, int empresa, int estab) {
    ExecutarSQLDireto(QStringLiteral("insert into ESCRITORIO (CODIGOESCRIT, NOMEESCRIT, CODIGOEMPRESA, CODIGOESTAB) "
                                     "values (:c, :n, :e, :s)"),
                      {codigo, QStringLiteral("Escritório %1").arg(codigo), empresa, estab});
  }
  // Replaces the description template of one protocol type; the tokens in brackets are filled from
  // the document's columns when the listing is built.
  void Modelo(int tipo, const QString &modelo) {
    ExecutarSQLDireto(
        QStringLiteral("update CFGTIPOPROTOCOLO set DESCRTIPOPROTOCOLO = :d where CODIGOTIPOPROTOCOLO = :t"),
        {modelo, tipo});
  }
  // Marks every item that may be marked.
  void MarcarTodos() {
    // The filter is switched off first so that hidden rows are visited too. Marking acts on the
    // current row, hence the cursor walk. Rows that already show a protocol are skipped: marking
    // one is answered with a message and leaves it unmarked.
    TnClientDataSet &detalhe = Detalhe();
    detalhe.SetFiltered(false);
    for (detalhe.First(); !detalhe.Eof(); detalhe.Next())
      if (detalhe.FieldByName(QStringLiteral("PROTOCOLO"))->IsNull()) FProcesso->MarcarItem();
  }
  // "protocol|sequence" of a financial document as stored.
  QString Carimbo(const QString &tabela, const QString &condicao) {
    // Reads the stamp with two separate queries; a null column becomes an empty text, so a
    // document that no save has touched yields "|".
    const QVariant protocolo = Valor(QStringLiteral("select CODIGOPROTOCOLO from %1 where %2").arg(tabela, condicao));
    const QVariant seq = Valor(QStringLiteral("select SEQITEMPRO from %1 where %2").arg(tabela, condicao));
    const auto texto = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    return texto(protocolo) + u'|' + texto(seq);
  }
};

// The six leading spaces put the warning at the depth of a protocol line under "Filial"; %1 takes
// the type's label, "Notas Fiscais" or "Boletos".
const QString kPessoa3 = QStringLiteral(
    "      1 Pessoa 3 - Roberto Almeida Figueiredo com os campos Empresa e Filial não informados para o tipo %1, "
    "verifique no módulo Financeiro menu Cadastros / Pessoas.");

}  // namespace

// --- the two walks

TEST_F(GerarProtocoloFinanceiroTeste, ByOfficeThePersonsWithoutEstablishmentByClientEachPersonAtItsOwn) {
  // An empty text from Gerar means the listing was built without error.
  ASSERT_EQ(Gerar({.Tipos = "11;12"}), QString());
  // Person 1's code equals the office's: its documents still go to company
  // 2 only, each once.
  EXPECT_EQ(ItensPorDestino(),
            (QStringList{"1|1|FIN;11;1;NFS;1003|", "1|1|FIN;12;1;NFS-1003|", "2|1|FIN;11;1;NFS;1001|",
                         "2|1|FIN;12;1;HON-2026-11-01|", "2|1|FIN;12;1;NFS-1001|", "2|2|FIN;11;1;NFS;1002|",
                         "2|2|FIN;12;1;NFS-1002|"}));
  // Each entry reads "proposal|company|establishment|title": one proposal per establishment and
  // type, with establishment 1/1 first.
  EXPECT_EQ(
      Propostas(),
      (QStringList{
          "1|1|1|Notas Fiscais - Gerado em 01/12/2026 09:30:00", "2|1|1|Boletos - Gerado em 01/12/2026 09:30:00",
          "3|2|1|Notas Fiscais - Gerado em 01/12/2026 09:30:00", "4|2|2|Notas Fiscais - Gerado em 01/12/2026 09:30:00",
          "5|2|1|Boletos - Gerado em 01/12/2026 09:30:00", "6|2|2|Boletos - Gerado em 01/12/2026 09:30:00"}));
  const QStringList arvore = Arvore();
  // indexOf returns qsizetype, hence the cast; -1 means the financial header is absent, which the
  // next assertion stops on.
  const int financeiro = static_cast<int>(arvore.indexOf(QStringLiteral("4 Notas Fiscais, Boletos")));
  ASSERT_GE(financeiro, 0);
  // Each walk, invoices first and slips second, confirms the office's own company and
  // establishment, warns about person 3 and counts the one item placed there.
  EXPECT_EQ(arvore.mid(financeiro + 1, 8),
            (QStringList{"  4 Empresa: 1 - Organização Contábil Exemplo Ltda (confirmação)",
                         "    4 Filial: 1 - Organização Contábil Exemplo Ltda (confirmação)",
                         kPessoa3.arg(QStringLiteral("Notas Fiscais")), "      4 1 Protocolo(s) - 1 Iten(s) listado(s)",
                         "  4 Empresa: 1 - Organização Contábil Exemplo Ltda (confirmação)",
                         "    4 Filial: 1 - Organização Contábil Exemplo Ltda (confirmação)",
                         kPessoa3.arg(QStringLiteral("Boletos")), "      4 1 Protocolo(s) - 1 Iten(s) listado(s)"}));
  // Establishment 2/1's slip protocol holds two items, the fee slip and NFS-1001.
  EXPECT_TRUE(arvore.contains(QStringLiteral("      4 1 Protocolo(s) - 2 Iten(s) listado(s)")));
  // Worked example: invoice 1001 issued 03/11/2026 falls due on 13/11/2026 for 1850, competence
  // 01/11/2026. It is still unmarked (GERAR 0), and the tax-debit columns stay empty for a
  // financial item.
  EXPECT_EQ(Item(QStringLiteral("FIN;11;1;NFS;1001"),
                 {"SEQITEMPRO", "TIPODEBITO", "DESCRITEM", "VENCIMENTO", "VALOR", "MODULO", "COMPETENCIA", "GERAR",
                  "TABELA", "CHAVEDEBITO", "CODIGOIMPOSTO"}),
            QStringLiteral("SEQITEMPRO=1|TIPODEBITO=Notas Fiscais|DESCRITEM=Nota Fiscal de Serviço NFS 1001 - Emissão "
                           "03/11/2026|VENCIMENTO=13/11/2026|VALOR=1850|MODULO=FIN|COMPETENCIA=01/11/2026|GERAR=0|"
                           "TABELA=|CHAVEDEBITO=|CODIGOIMPOSTO="));
}

// The four persons name null/null, 0/null, 0/0 and 3/null; each gets one November slip numbered 91
// to 94.
TEST_F(GerarProtocoloFinanceiroTeste, PersonsNamingZeroAreTheOfficesInBothWalksAndACompanyAloneInNeither) {
  Pessoa(10, QVariant(), QVariant());
  Pessoa(11, 0, QVariant());
  Pessoa(12, 0, 0);
  Pessoa(13, 3, QVariant());
  Receber(1, QStringLiteral("B-10"), 10, 91);
  Receber(1, QStringLiteral("B-11"), 11, 92);
  Receber(1, QStringLiteral("B-12"), 12, 93);
  Receber(1, QStringLiteral("B-13"), 13, 94);
  ASSERT_EQ(Gerar({.Tipos = "12"}), QString());
  // 10 and 11 are the office's private clients, listed once together. 12
  // (establishment 0) is its own client in both walks, each time at the
  // office's establishment, never at a company 0. 13 names a company but no
  // establishment.
  EXPECT_EQ(ItensPorDestino(),
            (QStringList{"1|1|FIN;12;1;B-10|", "1|1|FIN;12;1;B-11|", "1|1|FIN;12;1;B-12|", "1|1|FIN;12;1;B-12|",
                         "1|1|FIN;12;1;NFS-1003|", "2|1|FIN;12;1;HON-2026-11-01|", "2|1|FIN;12;1;NFS-1001|",
                         "2|2|FIN;12;1;NFS-1002|"}));
  EXPECT_EQ(Propostas().size(), 5);
  // No tree line names company 0, although persons 11 and 12 store it.
  EXPECT_FALSE(Arvore().contains(QStringLiteral("  4 Empresa: 0 - ")));

  // Saved twice, the slip would name one protocol while two list it: the
  // save is refused saying so, never blaming another user.
  MarcarTodos();
  // Gravar returns the error text, empty on success. Here the double listing of B-12 is reported
  // and the slip stays unstamped ("|"). No PROTOCOLO row remains, so no protocol of the attempt is
  // kept.
  QString erro = Gravar();
  EXPECT_TRUE(
      erro.contains(QStringLiteral("(boleto do escritório 1, documento B-12) foi listado duas vezes nesta "
                                   "geração e já está no protocolo ")))
      << erro.toStdString();
  EXPECT_FALSE(erro.contains(QStringLiteral("outro usuário"))) << erro.toStdString();
  EXPECT_EQ(Carimbo(QStringLiteral("CONTARECEBER"), QStringLiteral("NUMERODCTOCR = 'B-12'")), QStringLiteral("|"));
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 0);

  // In one protocol ("Protocolo Único") it would be two items of one slip.
  ASSERT_EQ(Gerar({.Tipos = "12", .Forma = "1"}), QString());
  EXPECT_EQ(ItensPorDestino().count(QStringLiteral("1|1|FIN;12;1;B-12|")), 2);
  MarcarTodos();
  erro = Gravar();
  EXPECT_TRUE(erro.contains(QStringLiteral("B-12) foi listado duas vezes nesta geração"))) << erro.toStdString();
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 0);
}

// Person 14 is a valid client at 3/1, but its slip number is 0.
TEST_F(GerarProtocoloFinanceiroTeste, ASlipNumberOfZeroMakesNoClientAndAnInvoiceWithoutReceivableIsNeverListed) {
  Pessoa(14, 3, 1);
  Receber(1, QStringLiteral("B-14"), 14, 0);
  // Listar "1" widens the listing, yet neither person 14 nor the cancelled invoice 1004 shows up.
  ASSERT_EQ(Gerar({.Tipos = "11;12", .Listar = "1"}), QString());
  const QStringList itens = ItensPorDestino();
  for (const QString &item : itens) {
    EXPECT_FALSE(item.startsWith(QStringLiteral("3|1|"))) << item.toStdString();
    EXPECT_FALSE(item.contains(QStringLiteral("1004"))) << item.toStdString();
  }
  // Seven is exactly the count of the first test's listing, so nothing was added.
  EXPECT_EQ(itens.size(), 7);
}

// NFS-1002's receivable now carries protocol 77 and invoice 1003 carries 78.
TEST_F(GerarProtocoloFinanceiroTeste, WithoutProtocolHidesWhatTheReceivableCarriesAllShowsItUnmarkable) {
  ExecutarSQLDireto(QStringLiteral("update CONTARECEBER set CODIGOPROTOCOLO = 77 where NUMERODCTOCR = 'NFS-1002'"));
  ExecutarSQLDireto(QStringLiteral("update SERVICONOTA set CODIGOPROTOCOLO = 78 where NUMERONS = 1003"));
  ASSERT_EQ(Gerar({.Tipos = "11;12"}), QString());
  // The invoice follows its receivable: 1002 is gone, 1003 (its receivable
  // free) shows its own protocol.
  EXPECT_EQ(ItensPorDestino(),
            (QStringList{"1|1|FIN;11;1;NFS;1003|78", "1|1|FIN;12;1;NFS-1003|", "2|1|FIN;11;1;NFS;1001|",
                         "2|1|FIN;12;1;HON-2026-11-01|", "2|1|FIN;12;1;NFS-1001|"}));

  // With Listar "1" the stamped slip is listed showing 77, while its invoice 1002 shows no
  // protocol of its own.
  ASSERT_EQ(Gerar({.Tipos = "11;12", .Listar = "1"}), QString());
  EXPECT_EQ(Item(QStringLiteral("FIN;12;1;NFS-1002"), {"PROTOCOLO"}), QStringLiteral("PROTOCOLO=77"));
  EXPECT_EQ(Item(QStringLiteral("FIN;11;1;NFS;1002"), {"PROTOCOLO"}), QStringLiteral("PROTOCOLO="));
  // Locate moves the cursor, since MarcarItem acts on the current row.
  ASSERT_TRUE(Detalhe().Locate(QStringLiteral("CHAVEORIGEM"), QStringLiteral("FIN;12;1;NFS-1002")));
  TnDialogosTeste dialogos;
  dialogos->SetAceitarMensagens(true);
  FProcesso->MarcarItem();
  // One message is expected, and the row stays unmarked (GERAR 0).
  EXPECT_EQ(dialogos->Textos().size(), 1);
  EXPECT_EQ(Item(QStringLiteral("FIN;12;1;NFS-1002"), {"GERAR"}), QStringLiteral("GERAR=0"));
}

TEST_F(GerarProtocoloFinanceiroTeste, ByDueDateTheInvoicesTakeTheirReceivablesDueDate) {
  // Due on 13/11 and 20/11; from the 14th only 1003's and the fee slip.
  ASSERT_EQ(Gerar({.Tipos = "11;12", .TipoData = "2", .Inicio = "14/11/2026"}), QString());
  // Invoices 1001 and 1002, whose receivables fall due before the 14th, drop out together with
  // their slips.
  EXPECT_EQ(ItensPorDestino(),
            (QStringList{"1|1|FIN;11;1;NFS;1003|", "1|1|FIN;12;1;NFS-1003|", "2|1|FIN;12;1;HON-2026-11-01|"}));
}

// Each installment lists its invoice again; "Selecionar todos." marks both
// items and the save keeps them, the invoice holding the protocol and the
// last item's sequence. Numbers beyond 32 bits reach the stamp whole.
TEST_F(GerarProtocoloFinanceiroTeste, AnInvoicePaidInInstallmentsIsSavedWithAnItemPerInstallment) {
  // Invoice 2001 of person 2 (establishment 2/2) is paid by two receivables with slips 95 and 96,
  // both linked to it by number.
  Nota(1, 2001);
  Receber(1, QStringLiteral("NFS-2001-1"), 2, 95, 2001);
  Receber(1, QStringLiteral("NFS-2001-2"), 2, 96, 2001);
  // An existing protocol numbered 4294967296 (2^32) forces the next numbers above 32 bits.
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, DATALCTOPRO, "
                                   "TIPOPRO, CANCELADO) values (:c, 3, 1, :d, '2', '0')"),
                    {Q_INT64_C(4294967296), QDate(2026, 11, 30)});
  ASSERT_EQ(Gerar({.Tipos = "11", .Empresas = "1"}), QString());
  // The invoice appears once per installment.
  EXPECT_EQ(ItensPorDestino().count(QStringLiteral("2|2|FIN;11;1;NFS;2001|")), 2);
  // Click returns whether the button acted; it must mark every item.
  ASSERT_TRUE(FProcesso->BtnSelTodos()->Click());

  // Another user protocols the invoice after the listing: refused, as ever.
  ExecutarSQLDireto(
      QStringLiteral("update SERVICONOTA set CODIGOPROTOCOLO = 77, SEQITEMPRO = 1 where NUMERONS = 2001"));
  QString erro = Gravar();
  EXPECT_TRUE(
      erro.contains(QStringLiteral("(nota fiscal do escritório 1, série NFS, número 2001) não está mais "
                                   "livre: foi protocolado por outro usuário depois da listagem")))
      << erro.toStdString();
  // Only the protocol inserted above remains, so the refused save kept none of its protocols.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 1);

  // Freed again, the same screen saves.
  ExecutarSQLDireto(
      QStringLiteral("update SERVICONOTA set CODIGOPROTOCOLO = null, SEQITEMPRO = null where NUMERONS = 2001"));
  // No new listing is needed: the marks made earlier survive the refused save.
  ASSERT_EQ(Gravar(), QString());
  const qint64 protocolo =
      Valor(QStringLiteral("select CODIGOPROTOCOLO from PROTOCOLOITEM where CHAVEORIGEM = 'FIN;11;1;NFS;2001'"))
          .toLongLong();
  // The number read back as qint64 exceeds 2^32, so it was not cut to 32 bits on the way.
  EXPECT_GT(protocolo, Q_INT64_C(4294967296));
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLOITEM"),
                   QStringLiteral("CHAVEORIGEM = 'FIN;11;1;NFS;2001' and CODIGOPROTOCOLO = %1").arg(protocolo)),
            2);
  const int ultimo = Valor(QStringLiteral("select max(SEQITEMPRO) from PROTOCOLOITEM where CHAVEORIGEM = "
                                          "'FIN;11;1;NFS;2001'"))
                         .toInt();
  // The invoice keeps the protocol and the highest sequence of its items, here the one from its
  // second installment.
  EXPECT_EQ(Carimbo(QStringLiteral("SERVICONOTA"), QStringLiteral("NUMERONS = 2001")),
            QStringLiteral("%1|%2").arg(protocolo).arg(ultimo));
  // Invoice 1002, the other invoice of establishment 2/2, is item 1 of the same protocol.
  EXPECT_EQ(Carimbo(QStringLiteral("SERVICONOTA"), QStringLiteral("NUMERONS = 1002")),
            QStringLiteral("%1|1").arg(protocolo));
}

// The item holds 200 characters: a longer financial description keeps its
// first 200, whole characters, and saves on every engine.
TEST_F(GerarProtocoloFinanceiroTeste, ADescriptionLongerThanTheItemKeepsItsFirst200CharactersAndSaves) {
  // Novo builds the registered subclass by name; a null result means the registration did not take
  // effect.
  FProcesso = Novo(QStringLiteral("TmVoxDPGerarProtocoloDescricaoLongaTeste"));
  ASSERT_NE(FProcesso, nullptr);
  ASSERT_EQ(Gerar({.Tipos = "11;12", .Empresas = "1"}), QString());
  // mid(10) drops the "DESCRITEM=" prefix, which is 10 characters long.
  const QString nota = Item(QStringLiteral("FIN;11;1;NFS;1001"), {"DESCRITEM"}).mid(10);
  EXPECT_EQ(nota.size(), 200);
  EXPECT_TRUE(nota.startsWith(QStringLiteral("Nota Fiscal de Serviço NFS 1001"))) << nota.toStdString();
  EXPECT_TRUE(nota.endsWith(u'y'));
  // Exactly 199 'x' remain: the character straddling position 200 is dropped whole rather than
  // split.
  EXPECT_EQ(Item(QStringLiteral("FIN;12;1;NFS-1001"), {"DESCRITEM"}), "DESCRITEM=" + QString(199, u'x'));
  MarcarTodos();
  ASSERT_EQ(Gravar(), QString());
  // The stored description equals the one shown on screen, cut included.
  EXPECT_EQ(
      Valor(QStringLiteral("select DESCRITEM from PROTOCOLOITEM where CHAVEORIGEM = 'FIN;11;1;NFS;1001'")).toString(),
      nota);
  EXPECT_EQ(
      Valor(QStringLiteral("select DESCRITEM from PROTOCOLOITEM where CHAVEORIGEM = 'FIN;12;1;NFS-1001'")).toString(),
      QString(199, u'x'));
}

// --- "Protocolo Único"

TEST_F(GerarProtocoloFinanceiroTeste, OneProtocolJoinsTheEstablishmentsProposalAndANewOneNeverReusesANumber) {
  // Person 1 now receives at company 3: the walk by office finds the
  // office's proposal (1) first, then person 1 needs a new one, which must
  // not take the number of company 2's proposal.
  ExecutarSQLDireto(QStringLiteral("update PESSOAFINANCEIRO set CODIGOEMPRESA = 3 where CODIGOPESSOAFIN = 1"));
  // Type 1 joins the financial types (11 and 12) in one protocol per establishment.
  ASSERT_EQ(Gerar({.Tipos = "1;11;12", .Forma = "1"}), QString());
  const QStringList propostas = Propostas();
  QSet<QString> numeros;
  // The proposal number is the first field of each entry; a set of the same size as the list means
  // no number repeats.
  for (const QString &p : propostas) numeros.insert(p.section(u'|', 0, 0));
  EXPECT_EQ(numeros.size(), propostas.size()) << propostas.join(u'\n').toStdString();
  const QStringList itens = ItensPorDestino();
  EXPECT_TRUE(itens.contains(QStringLiteral("3|1|FIN;11;1;NFS;1001|"))) << itens.join(u'\n').toStdString();
  EXPECT_TRUE(itens.contains(QStringLiteral("2|2|FIN;11;1;NFS;1002|"))) << itens.join(u'\n').toStdString();
  EXPECT_TRUE(itens.contains(QStringLiteral("1|1|FIN;12;1;NFS-1003|"))) << itens.join(u'\n').toStdString();
  // Numbers continue after the debits of the proposal they join.
  QStringList sequencias;
  // Each line pairs a protocol with an item sequence. removeDuplicates returns how many lines it
  // dropped, so 0 means no pair repeats.
  for (const QString &linha : Linhas(Detalhe(), {"CODIGOPROTOCOLO", "SEQITEMPRO"})) sequencias << linha;
  EXPECT_EQ(sequencias.removeDuplicates(), 0) << sequencias.join(u'\n').toStdString();

  // Saved, every protocol holds only its own establishment's documents.
  MarcarTodos();
  ASSERT_EQ(Gravar(), QString());
  // After the save, person 1's slip is in company 3's protocol, person 2's in establishment 2's,
  // and invoice 1003 is in no protocol of another company.
  EXPECT_EQ(Valor(QStringLiteral("select P.CODIGOEMPRESA from PROTOCOLO P join CONTARECEBER CR on "
                                 "CR.CODIGOPROTOCOLO = P.CODIGOPROTOCOLO where CR.NUMERODCTOCR = 'NFS-1001'"))
                .toInt(),
            3);
  EXPECT_EQ(Valor(QStringLiteral("select P.CODIGOESTAB from PROTOCOLO P join CONTARECEBER CR on "
                                 "CR.CODIGOPROTOCOLO = P.CODIGOPROTOCOLO where CR.NUMERODCTOCR = 'NFS-1002'"))
                .toInt(),
            2);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PROTOCOLO P join SERVICONOTA SN on SN.CODIGOPROTOCOLO = "
                                 "P.CODIGOPROTOCOLO where P.CODIGOEMPRESA <> 1 and SN.NUMERONS = 1003"))
                .toInt(),
            0);
}

TEST_F(GerarProtocoloFinanceiroTeste, AJoinedProposalNumbersTheNewItemsAfterItsLastEvenWhenALaterOneWasDropped) {
  // Campinas has no federal debit: its proposal is made and dropped last.
  ExecutarSQLDireto(QStringLiteral("delete from DEBITOFEDERAL where CODIGOEMPRESA = 2 and CODIGOESTAB = 2"));
  ASSERT_EQ(Gerar({.Tipos = "1;12", .Forma = "1"}), QString());
  // Only establishment 2/1 still has free federal debits, so its proposal is the one the slips
  // join.
  const int debitos = Valor(QStringLiteral("select count(*) from DEBITOFEDERAL where CODIGOEMPRESA = 2 and "
                                           "CODIGOESTAB = 1 and CODIGOPROTOCOLO is null"))
                          .toInt();
  ASSERT_GT(debitos, 0);
  // Worked example: with 3 free debits the fee slip becomes item 4 and NFS-1001 item 5, even
  // though the 2/2 proposal made later was dropped.
  EXPECT_EQ(Item(QStringLiteral("FIN;12;1;HON-2026-11-01"), {"SEQITEMPRO"}),
            QStringLiteral("SEQITEMPRO=%1").arg(debitos + 1));
  EXPECT_EQ(Item(QStringLiteral("FIN;12;1;NFS-1001"), {"SEQITEMPRO"}),
            QStringLiteral("SEQITEMPRO=%1").arg(debitos + 2));
}

// --- the save

TEST_F(GerarProtocoloFinanceiroTeste, SavingStampsTheInvoiceAndTheReceivableWithTheProtocolAndItsItem) {
  ASSERT_EQ(Gerar({.Tipos = "11;12", .Empresas = "1"}), QString());
  // Six master rows, one per proposal, in the order that Propostas lists them.
  ASSERT_EQ(Mestre().RecordCount(), 6);
  MarcarTodos();
  // Each new protocol number is antes plus the proposal's position: proposal 1 (invoices of 1/1)
  // becomes antes+1, proposal 2 (slips of 1/1) antes+2, proposal 5 (slips of 2/1) antes+5.
  const qint64 antes = Valor(QStringLiteral("select max(CODIGOPROTOCOLO) from PROTOCOLO")).toLongLong();
  ASSERT_EQ(Gravar(), QString());
  // Person 1's slips are the 1st and 2nd item of its boleto protocol.
  EXPECT_EQ(Carimbo(QStringLiteral("SERVICONOTA"), QStringLiteral("NUMERONS = 1003")),
            QString::number(antes + 1) + QStringLiteral("|1"));
  EXPECT_EQ(Carimbo(QStringLiteral("CONTARECEBER"), QStringLiteral("NUMERODCTOCR = 'NFS-1003'")),
            QString::number(antes + 2) + QStringLiteral("|1"));
  EXPECT_EQ(Carimbo(QStringLiteral("CONTARECEBER"), QStringLiteral("NUMERODCTOCR = 'HON-2026-11-01'")),
            QString::number(antes + 5) + QStringLiteral("|1"));
  EXPECT_EQ(Carimbo(QStringLiteral("CONTARECEBER"), QStringLiteral("NUMERODCTOCR = 'NFS-1001'")),
            QString::number(antes + 5) + QStringLiteral("|2"));
  // The invoice's own receivable is not a boleto item of the invoice.
  EXPECT_EQ(Carimbo(QStringLiteral("SERVICONOTA"), QStringLiteral("NUMERONS = 1004")), QStringLiteral("|"));
  // The first new protocol holds invoice 1003 as its item.
  EXPECT_EQ(
      Valor(QStringLiteral("select CHAVEORIGEM from PROTOCOLOITEM where CODIGOPROTOCOLO = :p"), {antes + 1}).toString(),
      QStringLiteral("FIN;11;1;NFS;1003"));
  // A successful save empties the master.
  EXPECT_EQ(Mestre().RecordCount(), 0);
}

// The marks are set first; the document is taken afterwards, between listing and save.
TEST_F(GerarProtocoloFinanceiroTeste, ADocumentTakenMeanwhileRollsTheWholeSaveBackNamingIt) {
  ASSERT_EQ(Gerar({.Tipos = "11;12", .Empresas = "1"}), QString());
  MarcarTodos();
  // Another user protocols a slip of the last protocol after the listing.
  ExecutarSQLDireto(QStringLiteral("update CONTARECEBER set CODIGOPROTOCOLO = 77 where NUMERODCTOCR = 'NFS-1002'"));
  // Counting first lets the check after the save show that no protocol was added.
  const int protocolos = Contar(QStringLiteral("PROTOCOLO"));
  const QString erro = Gravar();
  // The message starts with company, establishment and protocol number, separated by CRLF.
  // Protocol 6 is the sixth proposal, the slips of 2/2.
  EXPECT_TRUE(
      erro.startsWith(QStringLiteral("Empresa: 2\r\nFilial: 2\r\nProtocolo: 6\r\nBoletos: O documento "
                                     "\"Boleto 2026110002 - Vencimento 13/11/2026\" (boleto do escritório 1, "
                                     "documento NFS-1002) não está mais livre")))
      << erro.toStdString();
  // Protocols saved earlier in the same run are undone too: invoice 1001 and its receivable carry
  // no stamp.
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), protocolos);
  EXPECT_EQ(Carimbo(QStringLiteral("SERVICONOTA"), QStringLiteral("NUMERONS = 1001")), QStringLiteral("|"));
  EXPECT_EQ(Carimbo(QStringLiteral("CONTARECEBER"), QStringLiteral("NUMERODCTOCR = 'NFS-1001'")), QStringLiteral("|"));
  // Everything stays on screen to save again.
  EXPECT_EQ(Mestre().RecordCount(), 6);
}

TEST_F(GerarProtocoloFinanceiroTeste, ALongOriginKeyIsCutButTheSaveStampsExactlyItsDocument) {
  // Office 123456 gives person 3's two slips a long key; their document numbers differ only in the
  // last character.
  Escritorio(123456, 1, 1);
  Receber(123456, QStringLiteral("DOC-123456789AB"), 3, 97);
  Receber(123456, QStringLiteral("DOC-123456789AC"), 3, 98);
  ASSERT_EQ(Gerar({.Tipos = "12", .Empresas = "1"}), QString());
  const QStringList chaves = Linhas(Detalhe(), {"CHAVEORIGEM"});
  // Both keys are cut to the same 25 characters, "FIN;12;123456;" plus "DOC-1234567", so the key
  // alone cannot tell the two documents apart.
  EXPECT_TRUE(chaves.contains(QStringLiteral("FIN;12;123456;DOC-1234567"))) << chaves.join(u' ').toStdString();
  MarcarTodos();
  ASSERT_EQ(Gravar(), QString());
  // Each document is stamped, and with a stamp differing from the other's, so the save tells them
  // apart by more than the cut key.
  EXPECT_NE(Carimbo(QStringLiteral("CONTARECEBER"), QStringLiteral("NUMERODCTOCR = 'DOC-123456789AB'")),
            QStringLiteral("|"));
  EXPECT_NE(Carimbo(QStringLiteral("CONTARECEBER"), QStringLiteral("NUMERODCTOCR = 'DOC-123456789AC'")),
            Carimbo(QStringLiteral("CONTARECEBER"), QStringLiteral("NUMERODCTOCR = 'DOC-123456789AB'")));
}

// --- the tree

TEST_F(GerarProtocoloFinanceiroTeste, AnUnconfiguredOfficeEstablishmentIsReportedUnderItsOwnLinesInEachWalk) {
  // Office 2 points at establishment 3 of company 2, for which no protocol is configured.
  Escritorio(2, 2, 3);
  Receber(2, QStringLiteral("B-2"), 2, 99);
  ASSERT_EQ(Gerar({.Tipos = "12", .Empresas = "2", .Estabs = "3"}), QString());
  // No proposal is made for it.
  EXPECT_EQ(Propostas(), QStringList());
  const QStringList arvore = Arvore();
  const int financeiro = static_cast<int>(arvore.indexOf(QStringLiteral("4 Notas Fiscais, Boletos")));
  ASSERT_GE(financeiro, 0);
  // The same three error lines appear once for each walk, and nothing else follows the financial
  // header.
  const QStringList erro{"  4 Empresa: 2 - Padaria Pão Quente Ltda (erro)",
                         "    4 Filial: 3 - Pão Quente Botafogo (erro)",
                         "      0 Filial não configurada no Protocolo."};
  EXPECT_EQ(arvore.mid(financeiro + 1), erro + erro);
}

// --- descriptions

TEST_F(GerarProtocoloFinanceiroTeste, TheTemplatesFillEveryFinancialTokenInAnyCase) {
  // Token case is mixed on purpose; [NOSSONUMERO] is not an invoice token and [SERIENS] is not a
  // slip token.
  Modelo(11, QStringLiteral("[codigoescrit]/[SERIENS]/[NumeroNS] [DATAEMISSAONS] [VISTAPRAZO] [CANCELADANS] "
                            "[NOSSONUMERO]"));
  Modelo(12, QStringLiteral("[CODIGOESCRIT] [NOSSONUMERO] [DATAEMISSAOCR] [DATAVCTOCR] [numerodctocr] [SERIENS]"));
  // Cancelled and cash invoice 2002, with its own receivable for person 3.
  Nota(1, 2002, 1, 0);
  Receber(1, QStringLiteral("NFS-2002"), 3, 95, 2002);
  ASSERT_EQ(Gerar({.Tipos = "11;12", .Empresas = "1"}), QString());
  // The filled tokens give "1/NFS/1001 03/11/2026 A Prazo Não", while the unknown token stays
  // literally in the text.
  EXPECT_EQ(Item(QStringLiteral("FIN;11;1;NFS;1001"), {"DESCRITEM"}),
            QStringLiteral("DESCRITEM=1/NFS/1001 03/11/2026 A Prazo Não [NOSSONUMERO]"));
  EXPECT_EQ(Item(QStringLiteral("FIN;11;1;NFS;2002"), {"DESCRITEM"}),
            QStringLiteral("DESCRITEM=1/NFS/2002 05/11/2026 À Vista Sim [NOSSONUMERO]"));
  // The fee slip fills number, issue and due date and document number, and keeps [SERIENS] as
  // typed.
  EXPECT_EQ(Item(QStringLiteral("FIN;12;1;HON-2026-11-01"), {"DESCRITEM"}),
            QStringLiteral("DESCRITEM=1 2026110004 16/11/2026 26/11/2026 HON-2026-11-01 [SERIENS]"));
}

TEST_F(GerarProtocoloFinanceiroTeste, ABlankTemplateSaysAutomaticAndSpacesAroundAFilledOneStay) {
  // A template of spaces only counts as blank.
  Modelo(11, QStringLiteral("   "));
  Modelo(12, QStringLiteral(" [NUMERODCTOCR] "));
  ASSERT_EQ(Gerar({.Tipos = "11;12", .Empresas = "1"}), QString());
  // A blank template gives "Geração automática"; a filled one keeps its spaces, " NFS-1001 ".
  EXPECT_EQ(Item(QStringLiteral("FIN;11;1;NFS;1001"), {"DESCRITEM"}), QStringLiteral("DESCRITEM=Geração automática"));
  EXPECT_EQ(Item(QStringLiteral("FIN;12;1;NFS-1001"), {"DESCRITEM"}), QStringLiteral("DESCRITEM= NFS-1001 "));
  // With no configuration row for type 11, the invoice description falls back to the same text.
  ExecutarSQLDireto(QStringLiteral("delete from CFGTIPOPROTOCOLO where CODIGOTIPOPROTOCOLO = 11"));
  ASSERT_EQ(Gerar({.Tipos = "11", .Empresas = "1"}), QString());
  EXPECT_EQ(Item(QStringLiteral("FIN;11;1;NFS;1001"), {"DESCRITEM"}), QStringLiteral("DESCRITEM=Geração automática"));
}
