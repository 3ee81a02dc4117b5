/*
 * Lists protocol proposals from the suite's sources for the chosen companies and establishments
 * and, when the user saves, checks and stamps the sources of the marked items. The constructor
 * builds the parameter panel, ValidarDado turns its values into the F-fields the run reads, and
 * Executar goes through the base to GerarProtocolo, which makes two passes: one per establishment
 * over tax and payroll debits, then two walks (office, then client) over invoices and boletos.
 * Each source is a prepared statement kept in FInstrucoes for the pass; InserirPro appends a
 * proposal numbered from FUltimaProposta and NovoItem appends its items numbered by FSeqItem.
 * Caches, the progress bar and curDados live for one pass only and are released by TnAoSair
 * guards, even when the pass raises. During the save the base calls ConferirOrigens once and then
 * AtualizarOrigemItem for each item, which checks pay against open protocols and stamps each
 * invoice or boleto.
 */
#include "mVoxDPGerarProtocolo_U.h"

#include <QDateTime>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

#include "mVoxItem_U.h"
#include "mVoxMontarDescricao_U.h"
#include "mVoxSFuncoes_U.h"
#include "mVox_U.h"
#include "nAoSair_U.h"
#include "nClasseInfo_U.h"
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDateField_U.h"
#include "nDateTimeField_U.h"
#include "nDialetoSQL_U.h"
#include "nException_U.h"
#include "nFMTBCDField_U.h"
#include "nFraProgresso_U.h"
#include "nFrmVisual_U.h"
#include "nFuncoesSuite_U.h"
#include "nIntegerField_U.h"
#include "nLargeIntField_U.h"
#include "nListasEmpresa_U.h"
#include "nMapperFinBoleto_U.h"
#include "nMapperFinNotaFiscal_U.h"
#include "nMsgTree_U.h"
#include "nSQLDataSet_U.h"
#include "nSQLFuncoes_U.h"
#include "nSQLParametros_U.h"
#include "nStringField_U.h"
#include "nToolButton_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

// Separates the lines of the error that AbandonarListagem raises, so a failed listing reads like a
// failed save: company, establishment, proposal, then the type's title and the error.
const QString kCRLF = QStringLiteral("\r\n");
// The proposal number column that both datasets share: the master's key, and in the detail the
// proposal each item belongs to. Locate, FieldByName and the clones all find rows by this name.
const QString kCodigoProtocolo = QStringLiteral("CODIGOPROTOCOLO");
// The checklist of types. Its value is a ";"-separated list of codes, which ValidarDado splits
// into FOpcoes and AjustarTipoFolha searches for the payroll code.
const QString kTipo = QStringLiteral("pTipo");
// The payroll listing mode. It is enabled and required only while the payroll type is ticked, so
// its value counts only then.
const QString kTipoFolha = QStringLiteral("pTipoFolha");

// The sources of the protocol types. The order of each list is the order of
// the titles in the message tree's headings.
constexpr int kListaConstCTR[] = {1, 2, 3, 4, 5, 9, 10};  // tax debits
constexpr int kListaConstFPA[] = {6, 7, 8};               // payroll
constexpr int kListaConstFIN[] = {11, 12};                // financial
// The "Folha de Pagamento" code. Ticking it switches on "Tipo Folha", and at save time it is the
// only type that ConferirFolha checks against open protocols.
constexpr int kTipoFolhaPagamento = 6;

// Linear search over lists of two to seven codes. For example, Contem(kListaConstFPA, 10) is false
// and Contem(kListaConstCTR, 10) is true, so type 10 is read as a debit table and not as payroll.
template <std::size_t N>
bool Contem(const int (&lista)[N], int tipo) {
  for (int t : lista)
    if (t == tipo) return true;
  return false;
}

// The titles joined with ", ". For example, kListaConstFIN gives "Notas Fiscais, Boletos". Code 10
// falls to the default branch of GetTitulo, so it shows as "Débitos de Folha".
template <std::size_t N>
QString Titulos(const int (&lista)[N]) {
  QStringList titulos;
  for (int t : lista) titulos << TmVoxDPGerarProtocolo::GetTitulo(t);
  return titulos.join(QStringLiteral(", "));
}

// Compared with ATabela in InstrucaoDebito to choose kSQLDebitoFolha, and to leave out the
// observation column that that statement already carries.
constexpr const char *kTabelaFolha = "DEBITOFOLHA";

// The debit statements. The column order is fixed: the description
// templates read the columns by position. %1 key suffix, %2 observation
// column, %3 table, %4 date column of the range.
const QString kSQLDebito = QStringLiteral(
    "select D.CODIGOEMPRESA ,D.CHAVEDEBITO%1 CHAVEDEBITO ,D.CODIGOESTAB ,D.CODIGOIMPOSTO ,D.VARIACAOIMPOSTO "
    ",D.DATALCTOCTR ,D.DATAFINAL ,D.VALORDEBITO ,D.DATAVENCIMENTO ,D.FORMADEBITO ,D.SITUACAODEBITO "
    ",D.CODIGOTABCTBCTR ,D.CHAVEORIGEM ,D.CODIGOUSUARIO ,D.DATAHORADEBITO ,D.CODIGOPROTOCOLO ,I.DESCRIMPOSTO "
    ",I.DESCRPROTOCOLO %2 from %3 D join IMPOSTO I on D.CODIGOIMPOSTO = I.CODIGOIMPOSTO and D.VARIACAOIMPOSTO = "
    "I.VARIACAOIMPOSTO where D.CODIGOEMPRESA = :pCodigoEmpresa and D.CODIGOESTAB = :pCodigoEstab and D.%4 between "
    ":pDataInicial and :pDataFinal and ((:pListarDebitos = 0 and D.CODIGOPROTOCOLO is null) or (:pListarDebitos = "
    "1)) and D.FORMADEBITO in (0, 2) order by D.CHAVEDEBITO%1");
// Payroll debits carry no tax: the tax columns are null, the period ends on
// the launch date, and the employee comes with the row (a debit whose
// employee is not registered is not listed). The observation has its place
// before the employee already, so %2 stays empty here.
const QString kSQLDebitoFolha = QStringLiteral(
    "select D.CODIGOEMPRESA ,D.CHAVEDEBITO%1 CHAVEDEBITO ,D.CODIGOESTAB ,null as CODIGOIMPOSTO ,null as "
    "VARIACAOIMPOSTO ,D.DATALCTOCTR ,D.DATALCTOCTR as DATAFINAL ,D.VALORDEBITO ,D.DATAVENCIMENTO ,null as "
    "FORMADEBITO ,D.SITUACAODEBITO ,D.CODIGOTABCTBCTR ,D.CHAVEORIGEM ,D.CODIGOUSUARIO ,D.DATAHORADEBITO "
    ",D.CODIGOPROTOCOLO ,null as DESCRIMPOSTO ,null as DESCRPROTOCOLO ,D.OBSERVDEBITO ,D.CodigoFuncContr "
    ",F.NOMEFUNC %2 from %3 D JOIN FUNCIONARIO F ON F.CODIGOEMPRESA = D.CODIGOEMPRESA AND F.CodigoFuncContr = "
    "D.CodigoFuncContr where D.CODIGOEMPRESA = :pCodigoEmpresa and D.CODIGOESTAB = :pCodigoEstab and D.%4 between "
    ":pDataInicial and :pDataFinal and ((:pListarDebitos = 0 and D.CODIGOPROTOCOLO is null) or (:pListarDebitos = "
    "1)) order by D.CHAVEDEBITO%1");

// --- The payroll statements. %1 is the date condition or column chosen by
// pTipoData, %2 the payroll event of the amount and %3 (pay only) the "no"
// of a yes/no column, both as SQL literals.

// The protocols already generated from payroll (items whose origin is
// exactly "FPA"), not cancelled, generated, not withdrawn, with a
// competence: for the same establishment and due date, either the same
// employee or a totalised item. The due date is matched against the
// period's pay date. The company and establishment inside spare reading
// every other establishment's payroll protocols: the join keeps only this
// one's anyway.
const QString kSQLProtocoloFolha = QStringLiteral(
    " LEFT JOIN( SELECT PR.CODIGOEMPRESA, PR.CODIGOESTAB, PR.CODIGOPROTOCOLO, PIT.VENCIMENTO, PIT.CODIGOFUNCCONTR "
    "FROM PROTOCOLO PR JOIN PROTOCOLOITEM PIT ON PIT.CODIGOPROTOCOLO = PR.CODIGOPROTOCOLO AND PIT.CHAVEORIGEM = "
    "'FPA' WHERE PR.CANCELADO = %3 AND PR.TIPOPRO = '1' AND PIT.COMPETENCIA IS NOT NULL AND PR.DATAHORABAIXA IS "
    "NULL AND PR.CODIGOEMPRESA = :PCODIGOEMPRESA AND PR.CODIGOESTAB = :PCODIGOESTAB GROUP BY PR.CODIGOEMPRESA, "
    "PR.CODIGOESTAB, PR.CODIGOPROTOCOLO, PIT.VENCIMENTO, PIT.CODIGOFUNCCONTR) PROT ON PROT.CODIGOEMPRESA = "
    "FL.CODIGOEMPRESA AND PROT.CODIGOESTAB = FL.CODIGOESTAB AND PROT.VENCIMENTO = P.DATAPGTO AND "
    "(PROT.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR OR PROT.CODIGOFUNCCONTR IS NULL) ");

// The pay of a period's employees, each at the establishment of his
// placement at the calculation.
const QString kSQLCorpoFolha = QStringLiteral(
    "FROM PERIODOCALCULO P JOIN FUNCPERCALCULO FPC ON FPC.CODIGOEMPRESA = P.CODIGOEMPRESA AND FPC.CODIGOPERCALCULO "
    "= P.CODIGOPERCALCULO JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = FPC.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = "
    "FPC.CODIGOFUNCCONTR JOIN FUNCPESSOA FP ON FP.CODIGOFUNCPESSOA = F.CODIGOFUNCPESSOA JOIN FUNCLOCAL FL ON "
    "FL.CODIGOEMPRESA = FPC.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = FPC.CODIGOFUNCCONTR AND FL.DATATRANSF = "
    "FPC.DATALOCAL JOIN CALCULOEVENTO CE ON CE.CODIGOEMPRESA = FPC.CODIGOEMPRESA AND CE.CODIGOPERCALCULO = "
    "FPC.CODIGOPERCALCULO AND CE.CODIGOFUNCCONTR = FPC.CODIGOFUNCCONTR ");

// Comes after the left join in both pay statements so its WHERE applies to the whole join. It uses
// %1 and %2 while kSQLProtocoloFolha uses %3, so one arg call with three values fills the joined
// text.
const QString kSQLFiltroFolha = QStringLiteral(
    "WHERE %1 AND P.CODIGOEMPRESA = :PCODIGOEMPRESA AND FL.CODIGOESTAB = :PCODIGOESTAB AND CE.CODIGOEVENTO = %2 ");

// Both pay statements also give the pay date of the period
// (DATAPGTOPERIODO), which the save matches against the open protocols'
// items again, as the join above does.
const QString kSQLFolhaTotalizada =
    QStringLiteral(
        " SELECT SUM(CE.VALOREVENTO) VALOR, COUNT(*) QUANTIDADE , FPC.DATAPGTOFOLHA DATAPGTO, "
        "P.CODIGOPERCALCULO, PROT.CODIGOPROTOCOLO, P.DATAPGTO DATAPGTOPERIODO ") +
    kSQLCorpoFolha + kSQLProtocoloFolha + kSQLFiltroFolha +
    QStringLiteral("GROUP BY FPC.DATAPGTOFOLHA, P.CODIGOPERCALCULO, PROT.CODIGOPROTOCOLO, P.DATAPGTO ");

// One row per employee's calculation event, with no grouping. The left join adds the code of any
// open protocol that already holds that pay, which InserirItensFpa copies into the item's
// PROTOCOLO.
const QString kSQLFolhaFuncionario =
    QStringLiteral(
        " SELECT CE.VALOREVENTO VALOR, F.CODIGOFUNCCONTR, FPC.DATAPGTOFOLHA DATAPGTO, P.CODIGOPERCALCULO, "
        "FP.NOMEFUNC, PROT.CODIGOPROTOCOLO, P.DATAPGTO DATAPGTOPERIODO ") +
    kSQLCorpoFolha + kSQLProtocoloFolha + kSQLFiltroFolha;

// Terminations, at the establishment of the last placement on or before the
// termination date.
const QString kSQLRescisao = QStringLiteral(
    "select R.CODIGOEMPRESA, R.CodigoFuncContr, R.COMPLEMENTAR, R.CODIGOCAUSA, R.CODIGOSAQUE, R.TIPOAFASTSEFIP, "
    "R.TIPOAFASTCAGED, R.TIPOAFASTRAIS, R.CODIGOMOTDEM, R.DATARESC, R.DATAAVPREVIO, R.DATAPGTORESC DATAPGTO, "
    "R.DIASTRAB, R.DIASAVINDEN, R.DIASAVREAV, R.DIASESTABIL, R.DIASGRATIF, R.SALFINAL, R.FGTSMESANT, R.CODIGOFPAS, "
    "R.CODIGOOUTEMP, R.SALDOFGTS, R.REMMULTA, R.VALORMULTA, R.REMMULTARECOL, R.VALORMULTARECOL, R.BASEINSS, "
    "R.DEDUCAO, R.FGTSRECOL, R.VALORINSS, R.REMUNRESCISAO, R.REPOSICAOVAGA, R.AVISOPREVIO, F.NOMEFUNC, "
    "E.VALOREVENTO VALOR, cast(null AS numeric(10,0)) as CODIGOPROTOCOLO from RESCISAO R join FUNCIONARIO F on "
    "R.CODIGOEMPRESA = F.CODIGOEMPRESA and R.CodigoFuncContr = F.CodigoFuncContr join RESCISAOEVENTO E on "
    "E.CODIGOEMPRESA = R.CODIGOEMPRESA and E.CodigoFuncContr = R.CodigoFuncContr join FUNCLOCAL L on "
    "L.CODIGOEMPRESA = R.CODIGOEMPRESA and L.CodigoFuncContr = R.CodigoFuncContr and L.DATATRANSF = (select "
    "max(L1.DATATRANSF) from FUNCLOCAL L1 where L1.CODIGOEMPRESA = L.CODIGOEMPRESA and L1.CodigoFuncContr = "
    "L.CodigoFuncContr and L1.DATATRANSF <= R.DATARESC) where R.%1 between :pDataInicial and :pDataFinal and "
    "R.CODIGOEMPRESA = :pCodigoEmpresa and L.CODIGOESTAB = :pCodigoEstab and E.CODIGOEVENTO = %2 ");

// Vacation receipts, at the establishment of the placement at the start of
// the vacation.
const QString kSQLFerias = QStringLiteral(
    "select R.CodigoFuncContr, R.DATAINICIAL, R.DATAINICIALFERIAS, R.DATAFINALFERIAS, R.DATAABONO, R.PAGAADTO13, "
    "R.DATAPGTO, R.DESCADTO, R.FORMAGERACAO, R.DIASDOBROFERIAS, R.DIASDOBROABONO, R.TIPORECIBO, "
    "R.DATARETORNOFERIAS, R.DATAAVISO, R.DATASOLICABONO, R.DIASABONO, R.DIASFERIAS, R.DIASREMUN, R.DESCONTPARCELA, "
    "R.NUMEROPARCELA, R.COMPETINICIAL, R.DIASPREMIO, E.VALOREVENTO VALOR, F.NOMEFUNC, cast(null AS numeric(10,0)) "
    "as CODIGOPROTOCOLO from RECIBOFERIAS R join FERIASEVENTO E on E.CODIGOEMPRESA = R.CODIGOEMPRESA and "
    "E.CodigoFuncContr = R.CodigoFuncContr and E.DATAINICIAL = R.DATAINICIAL and E.DATAINICIALFERIAS = "
    "R.DATAINICIALFERIAS and E.CODIGOEVENTO = %2 join FUNCIONARIO F on F.CODIGOEMPRESA = R.CODIGOEMPRESA and "
    "F.CodigoFuncContr = R.CodigoFuncContr join FUNCLOCAL L on L.CODIGOEMPRESA = R.CODIGOEMPRESA and "
    "L.CodigoFuncContr = R.CodigoFuncContr and L.DATATRANSF = (select max(L1.DATATRANSF) from FUNCLOCAL L1 where "
    "L1.CODIGOEMPRESA = L.CODIGOEMPRESA and L1.CodigoFuncContr = L.CodigoFuncContr and L1.DATATRANSF <= "
    "R.DATAINICIALFERIAS) where R.%1 between :pDataInicial and :pDataFinal and R.CODIGOEMPRESA = :pCodigoEmpresa "
    "and L.CODIGOESTAB = :pCodigoEstab ");

// The items of open generated protocols that hold pay, as the join above
// finds them, with a due date in the range of the pay being saved.
const QString kSQLFolhaEmProtocolo = QStringLiteral(
    "select PR.CODIGOEMPRESA, PR.CODIGOESTAB, PR.CODIGOPROTOCOLO, PIT.VENCIMENTO, PIT.CODIGOFUNCCONTR from PROTOCOLO "
    "PR join PROTOCOLOITEM PIT on PIT.CODIGOPROTOCOLO = PR.CODIGOPROTOCOLO and PIT.CHAVEORIGEM = 'FPA' where "
    "PR.CANCELADO = '0' and PR.TIPOPRO = '1' and PIT.COMPETENCIA is not null and PR.DATAHORABAIXA is null and "
    "PIT.VENCIMENTO between :pInicio and :pFim");

// The payroll event whose value is the amount of every payroll item.
constexpr int kEventoValor = 5020;
// Terminations: SQLFolha picks kSQLRescisao for this code, and InserirItensFpa names each item's
// employee.
constexpr int kTipoRescisao = 7;
// Vacations: SQLFolha uses kSQLFerias for this code, and for any payroll code other than 6 and 7.
constexpr int kTipoFerias = 8;
// Matches "Por Funcionário=2" of the "Tipo Folha" combo. Only in this mode do payroll items carry
// the employee.
constexpr int kFolhaPorFuncionario = 2;
// The CHAVEORIGEM and MODULO of every payroll item. It is also the origin that kSQLProtocoloFolha
// and kSQLFolhaEmProtocolo look for, and the prefix of the payroll statements' keys in
// FInstrucoes.
const QString kChaveFolha = QStringLiteral("FPA");

// --- The financial statements. %1 is the date column chosen by pTipoData.

// The client whose proposal takes a receivable: its person when the person
// names an establishment, otherwise the office (persons without one are the
// office's private clients).
const QString kClienteFin = QStringLiteral(
    "(case when PF.CODIGOESTAB is not null then CR.CODIGOCLIENTE else ES.CODIGOESCRIT end) as CODIGOCLIENTE");

// The office establishment, the range and the listing filter; whether a
// document is free is always told by its receivable.
const QString kFiltroFin = QStringLiteral(
    " where %1 between :pDataInicial and :pDataFinal and ES.CODIGOEMPRESA = :pCodigoEmpresa and ES.CODIGOESTAB = "
    ":pCodigoEstab %2and ((:pListarDebitos = 0 and CR.CODIGOPROTOCOLO is null) or (:pListarDebitos = 1))");
// Fills the %2 of kFiltroFin, so the list keeps only receivables with a positive NOSSONUMERO. It
// ends in a space because %2 sits right before "and". Invoices pass an empty text in its place.
const QString kComBoleto = QStringLiteral("and CR.NOSSONUMERO > 0 ");

// EMP and EST are the person's own company and establishment. The client filter and DestinoFin
// read them, and CODIGOCLI names the person in the office walk's warning.
const QString kColunasClienteFin = QStringLiteral(
    ", PF.NOME as NOMECLIENTE, CR.NUMERONS as NUMERODOCUMENTO, ES.CODIGOEMPRESA, ES.CODIGOESTAB, PF.CODIGOEMPRESA as "
    "EMP, PF.CODIGOESTAB as EST, CR.CODIGOCLIENTE as CODIGOCLI ");
// A receivable with no client row, or with no financial person behind it, drops out of every
// financial statement through these inner joins.
const QString kJuntarClienteFin = QStringLiteral(
    " join PESSOAFINCLIENTE PFC on PFC.CODIGOPESSOAFIN = CR.CODIGOCLIENTE join PESSOAFINANCEIRO PF on "
    "PF.CODIGOPESSOAFIN = PFC.CODIGOPESSOAFIN");

// The distinct clients of the office establishment in the range. GerarFinanceiro makes one
// proposal decision per client from this list, before reading the documents.
const QString kSQLClientesFin =
    QStringLiteral("select distinct ") + kClienteFin +
    QStringLiteral(
        ", ES.CODIGOESCRIT, ES.CODIGOEMPRESA, ES.CODIGOESTAB, PF.CODIGOEMPRESA as EMP, PF.CODIGOESTAB as EST, "
        "E.NOMEESTAB from CONTARECEBER CR join ESCRITORIO ES on ES.CODIGOESCRIT = CR.CODIGOESCRIT") +
    kJuntarClienteFin +
    QStringLiteral(" join ESTAB E on E.CODIGOEMPRESA = ES.CODIGOEMPRESA and E.CODIGOESTAB = ES.CODIGOESTAB") +
    kFiltroFin;

// An invoice comes once per receivable (each installment lists it again,
// with the receivable's document); one without a receivable has no client
// and is never listed.
const QString kSQLNotasFiscais =
    QStringLiteral(
        "select SN.CODIGOESCRIT, SN.SERIENS, SN.NUMERONS, SN.DATAEMISSAONS as DATAEMISSAO, coalesce(CR.DATAVCTOCR, "
        "SN.DATAEMISSAONS) as DATAVCTO, SN.VALORLIQUIDO as VALOR, SN.VISTAPRAZO, SN.CANCELADANS, "
        "SN.CODIGOPROTOCOLO, CR.NUMERODCTOCR, ") +
    kClienteFin + kColunasClienteFin +
    QStringLiteral(
        "from SERVICONOTA SN join ESCRITORIO ES on ES.CODIGOESCRIT = SN.CODIGOESCRIT left join CONTARECEBER CR on "
        "CR.CODIGOESCRIT = SN.CODIGOESCRIT and CR.SERIENS = SN.SERIENS and CR.NUMERONS = SN.NUMERONS") +
    kJuntarClienteFin + kFiltroFin + QStringLiteral(" order by SN.SERIENS, SN.NUMERONS, CR.NUMERODCTOCR");

// One row per receivable. The save identifies a boleto by office and document number.
const QString kSQLBoletos =
    QStringLiteral(
        "select CR.CODIGOESCRIT, CR.NUMERODCTOCR, CR.NOSSONUMERO, CR.DATAEMISSAOCR as DATAEMISSAO, CR.DATAVCTOCR as "
        "DATAVCTO, CR.VALORCR as VALOR, CR.CODIGOPROTOCOLO, ") +
    kClienteFin + kColunasClienteFin +
    QStringLiteral("from CONTARECEBER CR join ESCRITORIO ES on ES.CODIGOESCRIT = CR.CODIGOESCRIT") + kJuntarClienteFin +
    kFiltroFin + QStringLiteral(" order by CR.NUMERODCTOCR");

// The write-backs: the document is stamped only while it is still free. An
// invoice also while it holds the protocol being written: its next
// installment's item stamps it again, with that item's sequence.
const QString kSQLUpdateNotaFiscal = QStringLiteral(
    "update SERVICONOTA set CODIGOPROTOCOLO = :pCODIGOPROTOCOLO , SEQITEMPRO = :pSEQITEMPRO where CODIGOESCRIT = "
    ":pCODIGOESCRIT and SERIENS = :pSERIENS and NUMERONS = :pNUMERONS and (CODIGOPROTOCOLO is null or "
    "CODIGOPROTOCOLO = :pCODIGOPROTOCOLO)");
// A boleto is one item, so unlike an invoice it is stamped only while its CODIGOPROTOCOLO is null.
// A second stamp finds no row, and the save reports the document as no longer free.
const QString kSQLUpdateBoleto = QStringLiteral(
    "update CONTARECEBER set CODIGOPROTOCOLO = :pCODIGOPROTOCOLO , SEQITEMPRO = :pSEQITEMPRO where CODIGOESCRIT = "
    ":pCODIGOESCRIT and NUMERODCTOCR = :pNUMERODCTOCR and CODIGOPROTOCOLO is null");

// Invoices: their key is office, series and number, and each installment of the receivable lists
// the invoice again.
constexpr int kTipoNotaFiscal = 11;
constexpr int kTipoBoleto = 12;
// The MODULO of every financial item. Debit items take theirs from the source's CHAVEORIGEM column
// instead.
const QString kModuloFin = QStringLiteral("FIN");
// The origin key column holds this many characters.
constexpr int kTamanhoChaveOrigem = 25;

// The observation of a proposal holds at most this many characters.
constexpr int kTamanhoObservacao = 50;

// A source statement on the framework connection, prepared: the
// establishment and the date range are parameters of every source.
std::unique_ptr<TnSQLDataSet> NovaInstrucaoFonte(const QString &texto) {
  // The statement is created on the framework connection and prepared once. The parameter types
  // are set here so that the later SetValue calls bind integers and dates and not text.
  auto sql = std::make_unique<TnSQLDataSet>();
  sql->SetSQLConnection(nDMConexao());
  sql->SetCommandText(texto);
  sql->SetPrepared(true);
  sql->ParamByName(QStringLiteral("pCodigoEmpresa")).SetDataType(TnFieldType::Integer);
  sql->ParamByName(QStringLiteral("pCodigoEstab")).SetDataType(TnFieldType::Integer);
  sql->ParamByName(QStringLiteral("pDataInicial")).SetDataType(TnFieldType::Date);
  sql->ParamByName(QStringLiteral("pDataFinal")).SetDataType(TnFieldType::Date);
  return sql;
}

// A missing column (null pointer) counts as empty, so callers can pass fields that FieldByName did
// not find.
bool Vazio(const TnField *campo) { return !campo || campo->EmBranco(); }

// The source column's whole number into the item's field; none when the
// source has none (or no such column).
void CopiarInteiro(TnField *item, const TnField *origem) {
  // The value is read as a large integer and written back through SetAsInteger, so the item's
  // field decides how it is stored.
  if (Vazio(origem))
    item->Clear();
  else
    item->SetAsInteger(origem->AsLargeInt());
}

// The framework's Exception carries its own message. Any other std::exception gives its what()
// text, decoded as local 8-bit.
QString Mensagem(const std::exception &erro) {
  if (const auto *nosso = dynamic_cast<const Exception *>(&erro)) return nosso->message();
  return QString::fromLocal8Bit(erro.what());
}

}  // namespace

// The parameters are registered in the order the panel shows them. Only the dates and the combos
// are mandatory. Company and establishment accept several values, which ValidarDado passes on as
// text to CriarListaEmpresaEstab.
TmVoxDPGerarProtocolo::TmVoxDPGerarProtocolo() {
  TnpqPowerParam &params = npqPowerParam();
  params.Adicionar({.Alias = QStringLiteral("pDataInicial"),
                    .Caption = QStringLiteral("Data Inicial"),
                    .Tipo = TnTipoParam::Data,
                    .Obrigatorio = true,
                    .Dicionario = QStringLiteral("DICDATA")});
  params.Adicionar({.Alias = QStringLiteral("pDataFinal"),
                    .Caption = QStringLiteral("Data Final"),
                    .Tipo = TnTipoParam::Data,
                    .Obrigatorio = true,
                    .Dicionario = QStringLiteral("DICDATA")});
  params.Adicionar({.Alias = QStringLiteral("pTipoData"),
                    .Caption = QStringLiteral("Filtrar"),
                    .Tipo = TnTipoParam::Combo,
                    .Padrao = QStringLiteral("1"),
                    .Obrigatorio = true,
                    .Hint = QStringLiteral("Selecione o tipo de data que deseja usar para filtro das informações"),
                    .Valores = QStringLiteral("Data Apuração=1;Data Vencimento=2;")});
  params.Adicionar({.Alias = QStringLiteral("pFormaGer"),
                    .Caption = QStringLiteral("Gerar"),
                    .Tipo = TnTipoParam::Combo,
                    .Padrao = QStringLiteral("2"),
                    .Obrigatorio = true,
                    .Hint = QStringLiteral("Selecione a maneira que deseja gerar o protocolo"),
                    .Valores = QStringLiteral("Protocolo Único=1;Dividido em Tipos=2;")});
  // The default ticks the five tax types, 1 to 5. The values list shows the codes in screen order,
  // not in numeric order, so 9 and 10 come before 6.
  params.Adicionar({.Alias = kTipo,
                    .Caption = QStringLiteral("Tipo"),
                    .Tipo = TnTipoParam::CheckList,
                    .Padrao = QStringLiteral("1;2;3;4;5"),
                    .Obrigatorio = true,
                    .Valores = QStringLiteral(
                        "Débitos Federais=1;Débitos Estaduais=2;Débitos Municipais=3;Débitos Sindicais=4;Débitos "
                        "GPS=5;Débitos FGTS=9;Débitos de Folha de Pagamento=10;Folha de Pagamento=6;Rescisão=7;"
                        "Férias=8;Financeiro - Notas Fiscais=11;Financeiro - Boletos=12")});
  params.Adicionar({.Alias = kTipoFolha,
                    .Caption = QStringLiteral("Tipo Folha"),
                    .Tipo = TnTipoParam::Combo,
                    .Padrao = QStringLiteral("1"),
                    .Obrigatorio = true,
                    .Hint = QStringLiteral("Selecione como serão listados os valores da folha"),
                    .Valores = QStringLiteral("Totalizar=1;Por Funcionário=2;")});
  // With no default the user must choose one. The source statements read 0 as "only rows with no
  // protocol" and 1 as "everything".
  params.Adicionar({.Alias = QStringLiteral("pListarDebitos"),
                    .Caption = QStringLiteral("Listar"),
                    .Tipo = TnTipoParam::Combo,
                    .Obrigatorio = true,
                    .Valores = QStringLiteral("Sem Protocolo=0;Todos=1")});
  params.Adicionar({.Alias = QStringLiteral("pCodigoEmpresa"),
                    .Caption = QStringLiteral("Empresa"),
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOEMPRESA"),
                    .MultiSelecao = true});
  params.Adicionar({.Alias = QStringLiteral("pCodigoEstab"),
                    .Caption = QStringLiteral("Estab"),
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOESTAB"),
                    .MultiSelecao = true});
  // The panel notifies every change. Only a change of the types reaches AjustarTipoFolha, through
  // the handler's alias test.
  params.OnParamChange = [this](TnpqPowerParam &sender, TnpqParamItem &param) {
    npqPowerParamParamChange(sender, param);
  };
  // Runs once at creation, so "Tipo Folha" starts disabled: the default types do not include
  // payroll.
  AjustarTipoFolha();
}

TmVoxDPGerarProtocolo::~TmVoxDPGerarProtocolo() = default;

// A single entry under the protocols movement menu, with a separator.
QList<TnMenuDecl> TmVoxDPGerarProtocolo::Menus() {
  TnMenuDecl menu;
  menu.Category = QStringLiteral("02 Movimentos\\01 Protocolos");
  menu.Caption = QStringLiteral("Gerar Protocolo");
  menu.Index = 1;
  menu.Modulo = QStringLiteral("mVox");
  menu.Separador = true;
  return {menu};
}

// The message tree is shown and takes focus after a run, and save and cancel are enabled on the
// toolbar.
void TmVoxDPGerarProtocolo::DataModuleCreate() {
  TmVoxDPGerarProtocoloBase::DataModuleCreate();
  SetMsgTreeExibir(true);
  SetFocarMsgTree(true);
  SetActionGravar(true);
  SetActionCancelar(true);
}

// Anything not matched by a case, code 10 included, is titled "Débitos de Folha". An unknown code
// therefore still shows a title in the tree and in the progress.
QString TmVoxDPGerarProtocolo::GetTitulo(int tipo) {
  switch (tipo) {
    case 1:
      return QStringLiteral("Débitos Federais");
    case 2:
      return QStringLiteral("Débitos Estaduais");
    case 3:
      return QStringLiteral("Débitos Municipais");
    case 4:
      return QStringLiteral("Débitos Sindicais");
    case 5:
      return QStringLiteral("Débitos GPS");
    case 9:
      return QStringLiteral("Débitos FGTS");
    case 6:
      return QStringLiteral("Folha de Pagamento");
    case 7:
      return QStringLiteral("Rescisão");
    case 8:
      return QStringLiteral("Férias");
    case 11:
      return QStringLiteral("Notas Fiscais");
    case 12:
      return QStringLiteral("Boletos");
    default:
      return QStringLiteral("Débitos de Folha");
  }
}

// --- parameters

void TmVoxDPGerarProtocolo::AjustarTipoFolha() {
  TnpqPowerParam &params = npqPowerParam();
  // Whether the ticked list holds the payroll code 6, as BitLigado reads the ";"-separated text.
  const bool folha = BitLigado(params.Param(kTipo)->GetAsString(), kTipoFolhaPagamento);
  params.EdEnabledField(kTipoFolha, folha);
  params.EdRequiredField(kTipoFolha, folha);
}

// The alias is compared without case, so a panel that reports it in other casing still updates
// "Tipo Folha".
void TmVoxDPGerarProtocolo::npqPowerParamParamChange(TnpqPowerParam &, TnpqParamItem &param) {
  if (param.Alias().compare(kTipo, Qt::CaseInsensitive) == 0) AjustarTipoFolha();
}

// Fills FDataInicial, FDataFinal, FFormaGer, FEmpresa, FEstab, FOpcoes and FTipoFolha, which the
// whole run then reads. Each failure raises EnParam naming its parameter, so the panel can point
// at the wrong field.
void TmVoxDPGerarProtocolo::ValidarDado() {
  TnpqPowerParam &params = npqPowerParam();
  // Kept values may have been put back by any path: whether "Tipo Folha"
  // counts follows the types as they stand now.
  AjustarTipoFolha();

  auto lerData = [&](const char *nome, const char *erro) {
    TnpqParamItem *item = params.Param(QLatin1String(nome));
    QDate data;
    // TryGetAsDate may succeed with an invalid date, so both conditions are tested.
    if (!item->TryGetAsDate(data) || !data.isValid()) throw EnParam(item, QString::fromUtf8(erro));
    return data;
  };
  FDataInicial = lerData("pDataInicial", "Valor de data inicial invalido.");
  FDataFinal = lerData("pDataFinal", "Valor de data final invalido.");

  TnpqParamItem *forma = params.Param(QStringLiteral("pFormaGer"));
  int formaGer = 0;
  // Only the two groupings exist: any other number would list items with
  // no proposal to hold them.
  if (forma->IsNull() || !forma->TryGetAsInteger(formaGer) || (formaGer != 1 && formaGer != 2))
    throw EnParam(forma, QStringLiteral("Valor invalido para forma de geração."));
  FFormaGer = formaGer;

  // Typed by the user: numbers and ranges only, refused here with the
  // parameter named, so no other text ever reaches a statement.
  for (const char *nome : {"pCodigoEmpresa", "pCodigoEstab"}) params.Param(QLatin1String(nome))->Validar();
  // The validated text goes on as it stands: CriarListaEmpresaEstab turns it into the
  // establishments to visit.
  FEmpresa = Param(QStringLiteral("pCodigoEmpresa")).trimmed();
  FEstab = Param(QStringLiteral("pCodigoEstab")).trimmed();

  // A code ticked twice would list its debits twice.
  FOpcoes.clear();
  // For example, "1;2;2; 3" gives FOpcoes = 1, 2, 3 in the order first seen, and that order drives
  // the types of each establishment.
  for (const QString &opcao : StrToStrArray(Param(kTipo), QStringLiteral(";")))
    if (!FOpcoes.contains(opcao.trimmed())) FOpcoes << opcao.trimmed();

  TnpqParamItem *tipoFolha = params.Param(kTipoFolha);
  // When payroll is not ticked, FTipoFolha keeps whatever value an earlier validation left, and
  // payroll is never listed then.
  if (tipoFolha->Habilitado()) {
    int valor = 0;
    if (tipoFolha->IsNull() || !tipoFolha->TryGetAsInteger(valor))
      throw EnParam(tipoFolha, QStringLiteral("Valor invalido."));
    FTipoFolha = valor;
  }
}

// --- the form

void TmVoxDPGerarProtocolo::DepoisConfigurar(TnFrmVisual *form) {
  // Both buttons are created disabled. Executar turns them on only when a run leaves proposals.
  // Each button calls its action, and the action checks Enabled again.
  TmVoxDPGerarProtocoloBase::DepoisConfigurar(form);
  if (form) {
    const QString item = QStringLiteral("Selecionar item.");
    const QString todos = QStringLiteral("Selecionar todos.");
    FBtnSelItem = form->CriarToolButton(
        item, item, 112, [this](QObject *sender) { actSelecionarItemExecute(sender); }, QStringLiteral("Ctrl+Enter"), 0,
        -1, false, true, true);
    FBtnSelTodos = form->CriarToolButton(
        todos, todos, 196, [this](QObject *sender) { actSelecionarTodosExecute(sender); }, QStringLiteral("Ctrl+Ins"),
        0, -1, false, true, true);
    HabilitarBotoes(false);
  }
  // The form has just put the kept values back.
  AjustarTipoFolha();
}

void TmVoxDPGerarProtocolo::HabilitarBotoes(bool habilitar) {
  if (FBtnSelItem) FBtnSelItem->SetEnabled(habilitar);
  if (FBtnSelTodos) FBtnSelTodos->SetEnabled(habilitar);
}

// --- the run

void TmVoxDPGerarProtocolo::Executar() {
  // The buttons are on while the listing runs. The guard runs on every exit, a raise included, and
  // leaves them enabled only if the master is open and holds at least one proposal; a run that
  // lists nothing leaves them off.
  LimparMsgTreeLista();
  HabilitarBotoes(true);
  TnAoSair botoes([this] {
    const TnClientDataSet *mestre = ClientDataSet();
    HabilitarBotoes(mestre && mestre->Active() && mestre->RecordCount() > 0);
  });
  TmVoxDPGerarProtocoloBase::Executar();
}

void TmVoxDPGerarProtocolo::GerarProtocolo() {
  // Proposal numbers continue from whatever CodProtocolo holds when the listing starts. InserirPro
  // numbers each new proposal one above FUltimaProposta.
  FUltimaProposta = CodProtocolo();
  // The debit pass's heading names every tax and payroll title. Its company and establishment
  // nodes hang under it through FNodeTipo.
  FNodeTipo = MsgTree(TnTipoMensagem::Titulo, Titulos(kListaConstCTR) + QStringLiteral(", ") + Titulos(kListaConstFPA));
  GerarProtocolosDebitos();
  // A second heading for the financial pass. Its establishments get their own nodes under this
  // one.
  FNodeTipo = MsgTree(TnTipoMensagem::Titulo, Titulos(kListaConstFIN));
  GerarProtocolosFinanceiro();
}

// One pass over the selected establishments, ordered by company and establishment. Everything
// cached for the pass (statements, description fillers, resolved columns, the template reader, the
// progress) is set up here and released by the guard on any exit.
void TmVoxDPGerarProtocolo::GerarProtocolosDebitos() {
  std::unique_ptr<TnClientDataSet> lista = CriarListaEmpresaEstab(FEmpresa, FEstab);
  lista->SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"));
  // "2" filters the debits by due date; any other value filters by launch date. The chosen column
  // goes into the debit statements' %4.
  FColunaData = Param(QStringLiteral("pTipoData")).trimmed() == QLatin1String("2") ? QStringLiteral("DATAVENCIMENTO")
                                                                                   : QStringLiteral("DATALCTOCTR");
  // An unreadable choice lists only free debits (0). The pay date kind falls back to 1, the
  // calculation period.
  if (!npqPowerParam().Param(QStringLiteral("pListarDebitos"))->TryGetAsInteger(FListarDebitos)) FListarDebitos = 0;
  if (!npqPowerParam().Param(QStringLiteral("pTipoData"))->TryGetAsInteger(FTipoDataFolha)) FTipoDataFolha = 1;
  FInstrucoes.clear();
  FMontadores.clear();
  FColunasDebito.clear();
  FSqlCfgDescr = std::make_unique<TnLeituraModelo>();
  FProgresso = CriarProgresso();
  FProgresso->MostrarMultiplo(lista->RecordCount(), QString());
  TnAoSair liberar([this] {
    curDados = nullptr;
    FInstrucoes.clear();
    FMontadores.clear();
    FColunasDebito.clear();
    FSqlCfgDescr.reset();
    FProgresso = nullptr;
    LiberarProgresso();
  });

  // Starts at 0 so that the first establishment opens a company heading, unless its company code
  // is itself 0.
  int empresaAnterior = 0;
  try {
    for (lista->First(); !lista->Eof(); lista->Next()) GerarProtocolosEstab(*lista, empresaAnterior);
  } catch (const EAbort &) {
    throw;
  } catch (const std::exception &erro) {
    AbandonarListagem(erro);
  }
}

// The message is built before the datasets are emptied, from the company, establishment, proposal
// and type title current when the error happened.
void TmVoxDPGerarProtocolo::AbandonarListagem(const std::exception &erro) {
  const QString texto = QStringLiteral("Empresa: ") + QString::number(CodigoEmpresa()) + kCRLF +
                        QStringLiteral("Filial: ") + QString::number(CodigoEstab()) + kCRLF +
                        QStringLiteral("Protocolo: ") + QString::number(CodProtocolo()) + kCRLF + FTituloTipo +
                        QStringLiteral(": ") + Mensagem(erro);
  // A half-listed run is not offered for saving.
  for (TnClientDataSet *dados : {ClientDataSetDet(), ClientDataSet()}) {
    if (!dados) continue;
    // A row still being appended is cancelled first, so emptying does not post it. The detail goes
    // before the master.
    if (dados->State() != TnDataSetState::Browse) dados->Cancel();
    dados->EmptyDataSet();
  }
  throw Exception(texto);
}

// Adds one establishment's proposals and items. Under "Protocolo Único" (FFormaGer 1) one proposal
// opens before the types and holds them all. Under "Dividido em Tipos" (2) each type that has rows
// opens its own. A proposal left without items is removed, so numbers are not skipped.
void TmVoxDPGerarProtocolo::GerarProtocolosEstab(TnClientDataSet &lista, int &empresaAnterior) {
  const int empresa = lista.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
  const int estab = lista.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger();
  SetCodigoEmpresa(empresa);
  SetCodigoEstab(estab);
  SetNomeEmpresa(lista.FieldByName(QStringLiteral("NOMEEMPRESA"))->AsString());
  SetNomeEstab(lista.FieldByName(QStringLiteral("APELIDOESTAB"))->AsString());

  // The texts put together by hand: one establishment after another, a
  // large office formats thousands.
  const QString textoEmpresa = Juntar({QString::number(empresa), u" - ", NomeEmpresa()});
  const QString textoEstab = Juntar({QString::number(estab), u" - ", NomeEstab()});
  if (empresa != empresaAnterior)
    FNodeEmp = MsgTree(TnTipoMensagem::Titulo, Juntar({u"Empresa: ", textoEmpresa}), FNodeTipo);
  FNodeEstab = MsgTree(TnTipoMensagem::Titulo, Juntar({u"Filial: ", textoEstab}), FNodeEmp);

  // One partial step per ticked option, numeric or not.
  FProgresso->ConfigurarProgressoParcial(0, static_cast<int>(FOpcoes.size()));
  FProgresso->IncProgressoTotal(Juntar({textoEmpresa, u"  -  ", textoEstab}));
  empresaAnterior = empresa;

  // An unconfigured establishment keeps its headings and its failure line and lists nothing.
  if (FilialNaoConfigurada(empresa, estab)) return;

  bool ok = false;
  // The delivery form is read as text. Anything that is not a number gives 2, the same as the
  // field's initial value.
  const int forma = PegarFormaEntrega(empresa, estab).trimmed().toInt(&ok);
  SetFormaEntrega(ok ? forma : 2);

  int propostas = 0;
  int itensEstab = 0;
  if (FFormaGer == 1) propostas += InserirPro(empresa, estab, NomeEmpresa(), NomeEstab());
  for (const QString &opcao : FOpcoes) {
    bool numero = false;
    const int tipo = opcao.toInt(&numero);
    // A value that names no type lists nothing.
    if (!numero) continue;
    FTipo = tipo;
    FTituloTipo = GetTitulo(tipo);
    FProgresso->IncProgressoParcial(FTituloTipo);
    // A source with no rows opens no proposal under "Dividido em Tipos", so empty types cost no
    // number.
    if (CarregarDados() <= 0) continue;
    if (FFormaGer == 2) propostas += InserirPro(empresa, estab, NomeEmpresa(), NomeEstab());
    const int itens = InserirItensPro();
    itensEstab += itens;
    if (itens > 0) {
      MsgTree(TnTipoMensagem::Sucesso, Juntar({FTituloTipo, u": ", QString::number(itens), u" itens listados"}),
              FNodeEstab);
    } else if (FFormaGer == 2) {
      // For example, under "Dividido em Tipos" a type whose source had rows but gave no items
      // drops its proposal, and propostas goes back down to match.
      RemoverProposta();
      --propostas;
    }
  }

  if (itensEstab > 0) {
    SetarIconConfirmacao(FNodeEmp);
    SetarIconConfirmacao(FNodeEstab);
  } else {
    // Only under "Protocolo Único" can an itemless proposal still stand here; RemoverProposta
    // drops the current one and gives its number back.
    if (propostas > 0) RemoverProposta();
    SetarIconInformacao(MsgTree(TnTipoMensagem::Titulo, QStringLiteral("Nenhum item foi listado"), FNodeEstab));
  }
}

// Returns true after reporting. The failure line goes under FNodeEstab, and both the establishment
// and the company are marked with the error icon.
bool TmVoxDPGerarProtocolo::FilialNaoConfigurada(int codigoEmpresa, int codigoEstab) {
  if (ChecarConfiguracaoPro(codigoEmpresa, codigoEstab)) return false;
  MsgTree(TnTipoMensagem::Falha, QStringLiteral("Filial não configurada no Protocolo."), FNodeEstab);
  SetarIconErro(FNodeEstab);
  SetarIconErro(FNodeEmp);
  return true;
}

// Deletes the master row of the current proposal, if there is one. When that proposal is the
// newest, its number is given back. For example, with proposals 41 and 42, removing 42 leaves
// FUltimaProposta and CodProtocolo at 41, and the next InserirPro makes 42 again.
void TmVoxDPGerarProtocolo::RemoverProposta() {
  TnClientDataSet *mestre = ClientDataSet();
  if (mestre && mestre->Locate(kCodigoProtocolo, CodProtocolo())) mestre->Delete();
  if (CodProtocolo() == FUltimaProposta) --FUltimaProposta;
  SetCodProtocolo(FUltimaProposta);
}

// The financial pass. It returns with nothing when no establishment is selected. A document's
// dates follow pTipoData: "1" filters by issue date, anything else by due date.
void TmVoxDPGerarProtocolo::GerarProtocolosFinanceiro() {
  std::unique_ptr<TnClientDataSet> lista = CriarListaEmpresaEstab(FEmpresa, FEstab);
  if (lista->IsEmpty()) return;
  FEmissaoFin = Param(QStringLiteral("pTipoData")).trimmed() == QLatin1String("1");
  if (!npqPowerParam().Param(QStringLiteral("pListarDebitos"))->TryGetAsInteger(FListarDebitos)) FListarDebitos = 0;
  FInstrucoes.clear();
  FMontadores.clear();
  FColunasDebito.clear();
  FSqlCfgDescr = std::make_unique<TnLeituraModelo>();
  // The last item of each proposal so far, for the clients that join one
  // under "Protocolo Único": read once, kept as the pass adds items.
  FEstabsEscritorio.clear();
  // The office establishments, read once for the pass: only these can hold invoices and boletos.
  std::unique_ptr<TnClientDataSet> escritorios =
      ExecutarSQL(QStringLiteral("select distinct CODIGOEMPRESA, CODIGOESTAB from ESCRITORIO"));
  for (escritorios->First(); !escritorios->Eof(); escritorios->Next())
    FEstabsEscritorio.insert({escritorios->Fields(0)->AsInteger(), escritorios->Fields(1)->AsInteger()});
  FSeqDasPropostas.clear();
  // Under "Protocolo Único" the financial items join the debit pass's proposals. The highest
  // SEQITEMPRO already listed per proposal is kept so those items continue the sequence. For
  // example, proposal 42 with items 1 to 7 maps to 7, and its first financial item is 8.
  if (FFormaGer == 1) {
    TnClientDataSet itens;
    itens.CloneCursor(ClientDataSetDet(), true);
    const TnField *numero = itens.FieldByName(kCodigoProtocolo);
    const TnField *seq = itens.FieldByName(QStringLiteral("SEQITEMPRO"));
    for (itens.First(); !itens.Eof(); itens.Next()) {
      int &ultimo = FSeqDasPropostas[numero->AsLargeInt()];
      ultimo = std::max(ultimo, seq->AsInteger());
    }
  }
  TnAoSair liberar([this] {
    FInstrucoes.clear();
    FMontadores.clear();
    FColunasDebito.clear();
    FSqlCfgDescr.reset();
    FSeqDasPropostas.clear();
    FProgresso = nullptr;
    LiberarProgresso();
  });
  // Mode 0 walks the office's own persons and mode 1 the clients. Each walk gets a fresh progress
  // and rewinds the list, so every establishment is visited twice.
  const int modos[] = {0, 1};
  try {
    for (int modo : modos) {
      FProgresso = CriarProgresso();
      FProgresso->MostrarMultiplo(lista->RecordCount(),
                                  modo == 0 ? QStringLiteral("Escritório") : QStringLiteral("Cliente"));
      lista->First();
      PercorrerEstabsFinanceiro(*lista, modo);
    }
  } catch (const EAbort &) {
    throw;
  } catch (const std::exception &erro) {
    AbandonarListagem(erro);
  }
}

// One walk over the establishments for a mode. The total bar counts every ticked type, but only
// codes 11 and 12, at establishments where an office works, read documents.
void TmVoxDPGerarProtocolo::PercorrerEstabsFinanceiro(TnClientDataSet &lista, int modo) {
  // Every selected type is a step of an establishment's bar; only the
  // financial ones list anything.
  QList<int> tipos;
  for (const QString &opcao : FOpcoes) {
    bool numero = false;
    const int tipo = opcao.toInt(&numero);
    if (numero) tipos << tipo;
  }
  const QString porModo = modo == 0 ? QStringLiteral("Escritório") : QStringLiteral("Cliente");

  for (; !lista.Eof(); lista.Next()) {
    const int empresa = lista.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    const int estab = lista.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger();
    SetCodigoEmpresa(empresa);
    SetCodigoEstab(estab);
    FProgresso->LimparProgressoTotal();
    FProgresso->ConfigurarProgressoTotal(0, static_cast<int>(tipos.size()));
    FProgresso->LimparProgressoParcial();
    // The partial bar starts empty per establishment. GerarFinanceiro sizes it later to the number
    // of clients.
    FProgresso->ConfigurarProgressoParcial(0, 0, QStringLiteral("%1 - %2").arg(empresa).arg(estab));
    // Reported in each walk, whatever types are ticked.
    if (!ChecarConfiguracaoPro(empresa, estab)) {
      // The error goes under this establishment's own lines, not under
      // whichever establishment or client the tree showed last.
      FNodeEmp = MsgTree(TnTipoMensagem::Titulo,
                         QStringLiteral("Empresa: %1 - %2")
                             .arg(empresa)
                             .arg(lista.FieldByName(QStringLiteral("NOMEEMPRESA"))->AsString()),
                         FNodeTipo);
      FNodeEstab = MsgTree(TnTipoMensagem::Titulo,
                           QStringLiteral("Filial: %1 - %2")
                               .arg(estab)
                               .arg(lista.FieldByName(QStringLiteral("APELIDOESTAB"))->AsString()),
                           FNodeEmp);
      FilialNaoConfigurada(empresa, estab);
      continue;
    }
    // Only an establishment where an office works has financial documents.
    const bool escritorio = FEstabsEscritorio.contains({empresa, estab});
    for (int tipo : tipos) {
      FProgresso->IncProgressoTotal(QStringLiteral("Gerando ") + GetTitulo(tipo) + QStringLiteral(" por ") + porModo);
      if (!escritorio || (tipo != kTipoNotaFiscal && tipo != kTipoBoleto)) continue;
      FTipo = tipo;
      bool ok = false;
      // Read again for each financial type, since InserirPro stamps the current FormaEntrega on
      // every proposal it makes.
      const int forma = PegarFormaEntrega(empresa, estab).trimmed().toInt(&ok);
      SetFormaEntrega(ok ? forma : 2);
      FTituloTipo = GetTitulo(tipo);
      if (tipo == kTipoNotaFiscal)
        GerarNotasFiscais(empresa, estab, modo);
      else
        GerarBoletos(empresa, estab, modo);
    }
  }
}

// Invoices and boletos share GerarFinanceiro; FTipo, set by the caller, chooses the statement and
// the mapper.
void TmVoxDPGerarProtocolo::GerarNotasFiscais(int codigoEmpresa, int codigoEstab, int modo) {
  GerarFinanceiro(codigoEmpresa, codigoEstab, modo);
}

void TmVoxDPGerarProtocolo::GerarBoletos(int codigoEmpresa, int codigoEstab, int modo) {
  GerarFinanceiro(codigoEmpresa, codigoEstab, modo);
}

// The client list is always taken from receivables with a NOSSONUMERO, by their issue or due date,
// for invoices as for boletos.
QString TmVoxDPGerarProtocolo::MontarSQLClientesFin(bool emissao) {
  return kSQLClientesFin.arg(emissao ? QStringLiteral("CR.DATAEMISSAOCR") : QStringLiteral("CR.DATAVCTOCR"),
                             kComBoleto);
}

// In due-date mode an invoice is filtered by its receivable's due date, falling back to the issue
// date. %2 stays empty: invoices need no NOSSONUMERO.
QString TmVoxDPGerarProtocolo::MontarSQLNotasFiscais(bool emissao) {
  return kSQLNotasFiscais.arg(
      emissao ? QStringLiteral("SN.DATAEMISSAONS") : QStringLiteral("coalesce(CR.DATAVCTOCR, SN.DATAEMISSAONS)"),
      QString());
}

QString TmVoxDPGerarProtocolo::MontarSQLBoletos(bool emissao) {
  return kSQLBoletos.arg(emissao ? QStringLiteral("CR.DATAEMISSAOCR") : QStringLiteral("CR.DATAVCTOCR"), kComBoleto);
}

// Applied as a filter on the rows already read and not in the SQL, so one prepared statement per
// key serves both walks.
QString TmVoxDPGerarProtocolo::MontarFiltroClientes(int modo) {
  // A person naming company and establishment 0 is in both walks; one naming
  // a company but no establishment in neither.
  if (modo == 0) return QStringLiteral("(EMP <= 0 or EMP is null) and (EST <= 0 or EST is null)");
  return QStringLiteral("(EMP > 0 or EMP is not null) and (EST > 0 or EST is not null)");
}

// For example, a person naming company 3 and establishment 2 takes a proposal of 3/2. One naming 0
// or nothing in either field falls to the establishment being walked.
TmVoxDPGerarProtocolo::TnClienteFin TmVoxDPGerarProtocolo::DestinoFin(const TnField &cliente, const TnField &emp,
                                                                      const TnField &est, int codigoEmpresa,
                                                                      int codigoEstab) {
  TnClienteFin c;
  c.Cliente = cliente.AsLargeInt();
  // Company and establishment 0 name no establishment: never a proposal for
  // a company that does not exist.
  const bool proprio = !emp.IsNull() && !est.IsNull() && emp.AsInteger() > 0 && est.AsInteger() > 0;
  c.Empresa = proprio ? emp.AsInteger() : codigoEmpresa;
  c.Estab = proprio ? est.AsInteger() : codigoEstab;
  return c;
}

// Cached by key for the pass. The text depends only on FEmissaoFin, which is fixed for the pass,
// and FInstrucoes is cleared when the pass starts. The values are bound again on every call, since
// the establishment changes.
TnSQLDataSet &TmVoxDPGerarProtocolo::InstrucaoFinanceiro(const QString &chave, const QString &texto, int codigoEmpresa,
                                                         int codigoEstab) {
  std::unique_ptr<TnSQLDataSet> &sql = FInstrucoes[chave];
  if (!sql) {
    sql = NovaInstrucaoFonte(texto);
    sql->ParamByName(QStringLiteral("pListarDebitos")).SetDataType(TnFieldType::Integer);
  }
  sql->ParamByName(QStringLiteral("pCodigoEmpresa")).SetValue(codigoEmpresa);
  sql->ParamByName(QStringLiteral("pCodigoEstab")).SetValue(codigoEstab);
  sql->ParamByName(QStringLiteral("pDataInicial")).SetValue(FDataInicial);
  sql->ParamByName(QStringLiteral("pDataFinal")).SetValue(FDataFinal);
  sql->ParamByName(QStringLiteral("pListarDebitos")).SetValue(FListarDebitos);
  return *sql;
}

// Each filtered row becomes a destination through DestinoFin; sorting and unique then remove
// repeats. For example, person 77 listed once with EST null and once with 0 gives two rows with
// the same key, and one client.
std::vector<TmVoxDPGerarProtocolo::TnClienteFin> TmVoxDPGerarProtocolo::ClientesFin(int codigoEmpresa, int codigoEstab,
                                                                                    int modo) {
  TnSQLDataSet &sql =
      InstrucaoFinanceiro(QStringLiteral("FINCLIENTES"), MontarSQLClientesFin(FEmissaoFin), codigoEmpresa, codigoEstab);
  sql.Open();
  TnClientDataSet &lista = sql.Resultado();
  lista.SetFiltered(false);
  lista.SetFilter(MontarFiltroClientes(modo));
  lista.SetFiltered(true);
  const TnField *cliente = lista.FieldByName(QStringLiteral("CODIGOCLIENTE"));
  const TnField *emp = lista.FieldByName(QStringLiteral("EMP"));
  const TnField *est = lista.FieldByName(QStringLiteral("EST"));
  // Persons that differ only in how they name no establishment (none, 0)
  // are one client.
  std::vector<TnClienteFin> clientes;
  for (lista.First(); !lista.Eof(); lista.Next())
    clientes.push_back(DestinoFin(*cliente, *emp, *est, codigoEmpresa, codigoEstab));
  // The filter is taken off so that the cached result is left unfiltered for the next read.
  lista.SetFiltered(false);
  lista.SetFilter(QString());
  const auto chave = [](const TnClienteFin &c) { return std::tuple(c.Cliente, c.Empresa, c.Estab); };
  std::sort(clientes.begin(), clientes.end(), [&](const auto &a, const auto &b) { return chave(a) < chave(b); });
  clientes.erase(
      std::unique(clientes.begin(), clientes.end(), [&](const auto &a, const auto &b) { return chave(a) == chave(b); }),
      clientes.end());
  return clientes;
}

// Reads the type's documents of the establishment once, filtered by mode and indexed by client
// code. Each client then proposes, or joins, a proposal, and InserirItensFin takes the run of rows
// with its code.
void TmVoxDPGerarProtocolo::GerarFinanceiro(int codigoEmpresa, int codigoEstab, int modo) {
  const std::vector<TnClienteFin> clientes = ClientesFin(codigoEmpresa, codigoEstab, modo);
  FProgresso->LimparProgressoParcial();
  FProgresso->ConfigurarProgressoParcial(0, static_cast<int>(clientes.size()),
                                         QStringLiteral("Processando Clientes..."));
  // The template is set even when there are no clients, so MascaraDescr always matches the current
  // type.
  PegarCfgDescr(FTipo);
  if (clientes.empty()) return;

  // The type's rows of the whole establishment are read once and each
  // client takes its run of them: a read per client would go over the
  // office's documents once per client.
  const bool nota = FTipo == kTipoNotaFiscal;
  TnSQLDataSet &sql =
      nota
          ? InstrucaoFinanceiro(QStringLiteral("FIN11"), MontarSQLNotasFiscais(FEmissaoFin), codigoEmpresa, codigoEstab)
          : InstrucaoFinanceiro(QStringLiteral("FIN12"), MontarSQLBoletos(FEmissaoFin), codigoEmpresa, codigoEstab);
  sql.Open();
  TnClientDataSet &dados = sql.Resultado();
  dados.SetFiltered(false);
  dados.SetFilter(MontarFiltroClientes(modo));
  dados.SetFiltered(true);
  dados.SetIndexFieldNames(QStringLiteral("CODIGOCLIENTE"));
  // Taking the filter off on every exit, a raise included, leaves the cached result unfiltered,
  // while the client index stays.
  TnAoSair soltar([&dados] {
    dados.SetFiltered(false);
    dados.SetFilter(QString());
  });

  for (const TnClienteFin &cliente : clientes) {
    FProgresso->IncProgressoParcial();
    const int propostas = InserirProCliente(cliente);
    const int itens = InserirItensFin(cliente, modo, dados);
    if (itens != 0) {
      SetarIconConfirmacao(FNodeEmp);
      SetarIconConfirmacao(FNodeEstab);
      MsgTree(TnTipoMensagem::Titulo,
              QStringLiteral("%1 Protocolo(s) - %2 Iten(s) listado(s)").arg(propostas).arg(itens), FNodeEstab);
    } else {
      MsgTree(TnTipoMensagem::Titulo, QStringLiteral("Nenhum item foi listado"), FNodeEmp);
    }
  }
}

// Returns how many proposals it created, 0 or 1. The client's company and establishment names come
// from the database on each call, and its headings go under the financial title.
int TmVoxDPGerarProtocolo::InserirProCliente(const TnClienteFin &cliente) {
  const int empresa = cliente.Empresa;
  const int estab = cliente.Estab;
  // Read once per client: statements kept prepared, values bound.
  const QString nomeEmpresa =
      nDMConexao()
          ->LerValor(QStringLiteral("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = :pCodigoEmpresa"), {empresa})
          .toString();
  const QString nomeEstab = nDMConexao()
                                ->LerValor(QStringLiteral("select NOMEESTAB from ESTAB where CODIGOEMPRESA = "
                                                          ":pCodigoEmpresa and CODIGOESTAB = :pCodigoEstab"),
                                           {empresa, estab})
                                .toString();
  FNodeEmp =
      MsgTree(TnTipoMensagem::Titulo, QStringLiteral("Empresa: %1 - %2").arg(empresa).arg(nomeEmpresa), FNodeTipo);
  FNodeEstab = MsgTree(TnTipoMensagem::Titulo, QStringLiteral("Filial: %1 - %2").arg(estab).arg(nomeEstab), FNodeEmp);

  // Under "Protocolo Único" the proposal just left records how far its items went, so that a later
  // client going back to it continues after them. The first proposal of the same company and
  // establishment found in the master is then reused.
  if (FFormaGer == 1) {
    // What the current proposal holds by now (numbers only grow; the
    // sequence may be stale when the last proposal made was dropped).
    int &atual = FSeqDasPropostas[CodProtocolo()];
    atual = std::max(atual, FSeqItem);
    TnClientDataSet mestre;
    mestre.CloneCursor(ClientDataSet(), true);
    if (mestre.Locate(QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"), QVariantList{empresa, estab})) {
      // The items go on after the proposal's last one.
      SetCodProtocolo(mestre.FieldByName(kCodigoProtocolo)->AsLargeInt());
      FSeqItem = FSeqDasPropostas[CodProtocolo()];
      return 0;
    }
  }
  return InserirPro(empresa, estab, nomeEmpresa, nomeEstab);
}

// Returns the number of items added for the client. FindKey on the indexed, filtered rows puts the
// cursor on the client's first document, and the loop stops at the first row with another code.
int TmVoxDPGerarProtocolo::InserirItensFin(const TnClienteFin &cliente, int modo, TnClientDataSet &dados) {
  if (!dados.FindKey({cliente.Cliente})) return 0;
  const bool nota = FTipo == kTipoNotaFiscal;
  // Both mappers are seen through their common base, so the description and the fields read the
  // same way for invoices and boletos.
  TnMapperFinanceiro &fin = nota ? static_cast<TnMapperFinanceiro &>(dados.Mapeamento<TnMapperFinNotaFiscal>())
                                 : static_cast<TnMapperFinanceiro &>(dados.Mapeamento<TnMapperFinBoleto>());
  const TnField *codigoCliente = dados.FieldByName(QStringLiteral("CODIGOCLIENTE"));
  const TnField *emp = dados.FieldByName(QStringLiteral("EMP"));
  const TnField *est = dados.FieldByName(QStringLiteral("EST"));
  const TnField *codigoCli = dados.FieldByName(QStringLiteral("CODIGOCLI"));
  const TnField *serie = nota ? dados.FieldByName(QStringLiteral("SERIENS")) : nullptr;
  const TnField *numero = nota ? dados.FieldByName(QStringLiteral("NUMERONS")) : nullptr;
  // The receivable's document: a boleto's key, an invoice's installment.
  const TnField *documento = dados.FieldByName(QStringLiteral("NUMERODCTOCR"));
  const QString pessoa = QStringLiteral(" com os campos Empresa e Filial ") +
                         QStringLiteral("não informados para o tipo ") + GetTitulo(FTipo) +
                         QStringLiteral(", verifique no módulo Financeiro menu Cadastros / Pessoas.");

  TnClientDataSet &detalhe = *ClientDataSetDet();
  const TmVoxItem &item = *MapProItem();
  const TnItemComum comum = ItemComum();
  int itens = 0;
  // The rows are ordered by client code, so the run ends as soon as the code changes.
  for (; !dados.Eof() && codigoCliente->AsLargeInt() == cliente.Cliente; dados.Next()) {
    // A person's code may equal an office's: only the rows going where this
    // client's go are its documents.
    const TnClienteFin destino = DestinoFin(*codigoCliente, *emp, *est, CodigoEmpresa(), CodigoEstab());
    if (destino.Empresa != cliente.Empresa || destino.Estab != cliente.Estab) continue;
    const QString escritorio = fin.CodigoEscrit->AsString();
    // For example, the boleto with document 123 of office 3 gets "FIN;12;3;123". The key is cut to
    // the column's 25 characters.
    const QString chave =
        nota ? QStringLiteral("FIN;11;") + escritorio + u';' + serie->AsString() + u';' + numero->AsString()
             : QStringLiteral("FIN;12;") + escritorio + u';' + documento->AsString();
    NovoItem(comum);
    // The field refuses longer text, so the description is cut to its size.
    item.DESCRITEM->SetAsString(TmVoxMontarDescricao::Cortar(MontarDescricaoFIN(fin), item.DESCRITEM->Size()));
    item.VENCIMENTO->SetAsDate(fin.DataVcto->IsNull() ? QDate() : fin.DataVcto->AsDate());
    item.VALOR->SetValue(fin.Valor->Value());
    item.CODIGOIMPOSTO->Clear();
    item.VARIACAOIMPOSTO->Clear();
    item.CODIGODOCEMP->Clear();
    item.CodigoFuncContr->Clear();
    item.CHAVEORIGEM->SetAsString(TmVoxMontarDescricao::Cortar(chave, kTamanhoChaveOrigem));
    item.MODULO->SetAsString(kModuloFin);
    item.CHAVEDEBITO->Clear();
    // A document that already holds a protocol shows it here. A filled PROTOCOLO keeps the item
    // from being marked, both one by one and through "select all".
    CopiarInteiro(item.PROTOCOLO, fin.CodigoProtocolo);
    // An empty TABELA keeps the base save from stamping a debit table: the document is stamped in
    // AtualizarOrigemItem instead.
    item.TABELA->Clear();
    item.TABELACHAVE->Clear();
    // What the save stamps, exactly as the document's key holds it.
    item.CODIGOTIPOPROTOCOLO->SetAsInteger(FTipo);
    CopiarInteiro(item.CODIGOESCRIT, fin.CodigoEscrit);
    if (nota) {
      item.SERIENS->SetValue(serie->Value());
      CopiarInteiro(item.NUMERONS, numero);
      item.NUMERODCTOCR->SetValue(documento->Value());
    } else {
      item.SERIENS->Clear();
      item.NUMERONS->Clear();
      item.NUMERODCTOCR->SetValue(documento->Value());
    }
    detalhe.Post();
    ++itens;
    // In the office walk every listed document warns that its person names no company and
    // establishment, one line per item.
    if (modo == 0)
      MsgTree(TnTipoMensagem::Advertencia,
              QStringLiteral("Pessoa ") + codigoCli->AsString() + QStringLiteral(" - ") + fin.NomeCliente->AsString() +
                  pessoa,
              FNodeEstab);
  }
  return itens;
}

QString TmVoxDPGerarProtocolo::MontarDescricaoFIN(const TnMapperFinanceiro &fin) const {
  return mVoxMontarDescricaoFIN(MascaraDescr(), FTipo, fin);
}

// Forgets the previous save's documents and pay, then prepares the pay check. Pay items that
// already show a protocol become FFolhasListadas, keyed by their proposal's establishment. Marked
// free pay items bound the range of the one read of open protocols. With no marked pay it returns
// before reading.
void TmVoxDPGerarProtocolo::ConferirOrigens() {
  TmVoxDPGerarProtocoloBase::ConferirOrigens();
  FDocumentosGravados.clear();
  FFolhasAbertas.clear();
  FFolhasListadas.clear();
  TnClientDataSet *mestre = ClientDataSet();
  TnClientDataSet *detalhe = ClientDataSetDet();
  if (!mestre || !detalhe) return;

  // The pay items: the marked ones' period pay dates bound the read, the
  // protocols the others showed are those the listing already knew.
  struct TnFolhaListada {
    qint64 Proposta;
    QDate Pagamento;
    QVariant Protocolo;
  };
  std::vector<TnFolhaListada> listadas;
  QDate inicio;
  QDate fim;
  {
    TnClientDataSet itens;
    itens.CloneCursor(detalhe, true);
    const TmVoxItem &item = itens.Mapeamento<TmVoxItem>();
    for (itens.First(); !itens.Eof(); itens.Next()) {
      if (item.CODIGOTIPOPROTOCOLO->IsNull() || item.CODIGOTIPOPROTOCOLO->AsInteger() != kTipoFolhaPagamento ||
          item.DATAPGTOPERIODO->IsNull())
        continue;
      const QDate pagamento = item.DATAPGTOPERIODO->AsDate();
      // An item with a protocol comes from the listing's own join. A marked free one is pay to be
      // saved and widens the date range.
      if (!Vazio(item.PROTOCOLO)) {
        listadas.push_back({item.CODIGOPROTOCOLO->AsLargeInt(), pagamento, item.PROTOCOLO->Value()});
      } else if (!item.GERAR->IsNull() && item.GERAR->AsInteger() == 1) {
        if (!inicio.isValid() || pagamento < inicio) inicio = pagamento;
        if (!fim.isValid() || pagamento > fim) fim = pagamento;
      }
    }
  }
  // No marked pay item: nothing to read, and ConferirFolha finds an empty map.
  if (!inicio.isValid()) return;

  // Proposal numbers are turned into company and establishment through a clone, so the master's
  // cursor does not move.
  if (!listadas.empty()) {
    TnClientDataSet propostas;
    propostas.CloneCursor(mestre, true);
    std::map<qint64, std::pair<int, int>> estabs;
    const TnField *numero = propostas.FieldByName(kCodigoProtocolo);
    const TnField *empresa = propostas.FieldByName(QStringLiteral("CODIGOEMPRESA"));
    const TnField *estab = propostas.FieldByName(QStringLiteral("CODIGOESTAB"));
    for (propostas.First(); !propostas.Eof(); propostas.Next())
      estabs[numero->AsLargeInt()] = {empresa->AsInteger(), estab->AsInteger()};
    for (const TnFolhaListada &listada : listadas) {
      const auto onde = estabs.find(listada.Proposta);
      if (onde != estabs.end())
        FFolhasListadas.insert(
            {onde->second.first, onde->second.second, listada.Pagamento.toJulianDay(), listada.Protocolo.toLongLong()});
    }
  }

  // Open pay items of every company in the range. The map key below narrows them to an
  // establishment and a day. For example, marked pay dates on the 5th of two months read the items
  // due between those two days.
  QSqlQuery abertas = nDMConexao()->Executar(kSQLFolhaEmProtocolo, {inicio, fim});
  while (abertas.next()) {
    const QDate vencimento = TnDialetoSQL::DataDoBanco(abertas.value(3));
    if (!vencimento.isValid()) continue;
    TnFolhaAberta aberta;
    aberta.Protocolo = abertas.value(2).toLongLong();
    // A null employee is a totalised protocol item, one that holds every employee of its date.
    aberta.PorFuncionario = !abertas.value(4).isNull();
    aberta.Funcionario = aberta.PorFuncionario ? abertas.value(4).toInt() : 0;
    FFolhasAbertas[{abertas.value(0).toInt(), abertas.value(1).toInt(), vencimento.toJulianDay()}].push_back(aberta);
  }
  // Releases the query's result before the save goes on to its writes.
  abertas.finish();
}

// Raises when the current pay item is already held by an open protocol on its establishment and
// pay date. Company and establishment come from the master's current row; the date is the item's
// period pay date.
void TmVoxDPGerarProtocolo::ConferirFolha() {
  const TmVoxItem &item = *MapProItem();
  if (item.DATAPGTOPERIODO->IsNull() || FFolhasAbertas.empty()) return;
  const TmVox &pro = *MapPro();
  const int empresa = pro.CODIGOEMPRESA->AsInteger();
  const int estab = pro.CODIGOESTAB->AsInteger();
  const qint64 dia = item.DATAPGTOPERIODO->AsDate().toJulianDay();
  const auto abertas = FFolhasAbertas.find({empresa, estab, dia});
  if (abertas == FFolhasAbertas.end()) return;
  const bool porFuncionario = !item.CodigoFuncContr->IsNull();
  for (const TnFolhaAberta &aberta : abertas->second) {
    // As the listing matches them: a totalised item holds every employee
    // of its date. An employee's pay is held by an item of the employee or
    // a totalised one; a totalised pay by any item but those of protocols
    // the listing showed beside it (their employees were left out of it).
    const bool tomada =
        porFuncionario ? !aberta.PorFuncionario || aberta.Funcionario == item.CodigoFuncContr->AsInteger()
                       : !aberta.PorFuncionario || !FFolhasListadas.contains({empresa, estab, dia, aberta.Protocolo});
    if (!tomada) continue;
    // Said without naming who: another user, or this screen's own earlier
    // save of pay of the same date (a totalised item holds it all).
    throw Exception(
        QStringLiteral("O documento \"%1\" (folha de pagamento de %2%3) não está mais livre: foi protocolado "
                       "depois da listagem, no protocolo %4.")
            .arg(item.DESCRITEM->AsString(), item.VENCIMENTO->AsString(),
                 porFuncionario ? QStringLiteral(", funcionário %1").arg(item.CodigoFuncContr->AsInteger()) : QString(),
                 QString::number(aberta.Protocolo)));
  }
}

// The base runs first. Payroll items are checked; invoices and boletos are checked against this
// save's own stamps and then stamped on the document. Every other type returns without doing more.
void TmVoxDPGerarProtocolo::AtualizarOrigemItem(qint64 codigoProtocolo, int seqItem) {
  TmVoxDPGerarProtocoloBase::AtualizarOrigemItem(codigoProtocolo, seqItem);
  const TmVoxItem &item = *MapProItem();
  const int tipo = item.CODIGOTIPOPROTOCOLO->IsNull() ? 0 : item.CODIGOTIPOPROTOCOLO->AsInteger();
  // Terminations and vacations are offered again after every save, so
  // nothing holds them.
  if (tipo == kTipoFolhaPagamento) ConferirFolha();
  if (tipo != kTipoNotaFiscal && tipo != kTipoBoleto) return;
  const bool nota = tipo == kTipoNotaFiscal;
  const QString documento =
      QStringLiteral("%1 do escritório %2, %3")
          .arg(nota ? QStringLiteral("nota fiscal") : QStringLiteral("boleto"), item.CODIGOESCRIT->AsString(),
               nota ? QStringLiteral("série %1, número %2").arg(item.SERIENS->AsString(), item.NUMERONS->AsString())
                    : QStringLiteral("documento %1").arg(item.NUMERODCTOCR->AsString()));

  // What this save stamped already: another installment of an invoice in
  // the same protocol stamps it again; anything else is the same document
  // listed twice in this generation (a person naming company and
  // establishment 0 is in both walks), which would leave it in one
  // protocol while two list it, or list it twice in one.
  const QString chave =
      nota ? QStringLiteral("11|%1|%2|%3")
                 .arg(item.CODIGOESCRIT->AsString(), item.SERIENS->AsString(), item.NUMERONS->AsString())
           : QStringLiteral("12|%1|%2").arg(item.CODIGOESCRIT->AsString(), item.NUMERODCTOCR->AsString());
  const QString parcela = nota ? item.NUMERODCTOCR->AsString() : QString();
  const auto gravado = FDocumentosGravados.find(chave);
  // For example, installments 1 and 2 of one invoice in protocol 500 both pass, since they share
  // the protocol and differ in installment. The same installment again, the invoice under another
  // protocol, or any boleto seen twice raises.
  if (gravado != FDocumentosGravados.end() &&
      (gravado->second.Protocolo != codigoProtocolo || !nota || gravado->second.Parcelas.contains(parcela)))
    throw Exception(QStringLiteral("O documento \"%1\" (%2) foi listado duas vezes nesta geração e já está no "
                                   "protocolo %3 desta gravação: marque-o uma só vez e grave novamente.")
                        .arg(item.DESCRITEM->AsString(), documento, QString::number(gravado->second.Protocolo)));

  const QString &texto = nota ? kSQLUpdateNotaFiscal : kSQLUpdateBoleto;
  // Prepared once per save, beside the debit tables' write-backs.
  std::unique_ptr<TnSQLDataSet> &instrucao = sqlUpdateDebitos[texto];
  if (!instrucao) {
    instrucao = std::make_unique<TnSQLDataSet>();
    instrucao->SetSQLConnection(nDMConexao());
    instrucao->SetCommandText(texto);
    instrucao->SetPrepared(true);
    instrucao->Params(0).SetDataType(TnFieldType::LargeInt);
    instrucao->Params(1).SetDataType(TnFieldType::SmallInt);
    instrucao->Params(2).SetDataType(TnFieldType::Integer);
    instrucao->Params(3).SetDataType(TnFieldType::String);
    if (nota) instrucao->Params(4).SetDataType(TnFieldType::Integer);
  }
  TnSQLDataSet &sql = *instrucao;
  // Bound by position: protocol, item sequence, office, then series and number for an invoice, or
  // the document for a boleto.
  sql.Params(0).SetValue(codigoProtocolo);
  sql.Params(1).SetValue(seqItem);
  sql.Params(2).SetValue(item.CODIGOESCRIT->Value());
  sql.Params(3).SetValue(nota ? item.SERIENS->Value() : item.NUMERODCTOCR->Value());
  if (nota) sql.Params(4).SetValue(item.NUMERONS->Value());
  // Exactly the one document: none means another user protocolled it after
  // the listing, or it is gone, and saving the item anyway would leave the
  // protocol naming a document that does not name it.
  if (sql.ExecSQL() != 1)
    throw Exception(QStringLiteral("O documento \"%1\" (%2) não está mais livre: foi protocolado por outro usuário "
                                   "depois da listagem, ou excluído.")
                        .arg(item.DESCRITEM->AsString(), documento));
  // Recorded only after the stamp succeeded, so a failed stamp leaves no trace for the next item.
  TnDocumentoGravado &feito = FDocumentosGravados[chave];
  feito.Protocolo = codigoProtocolo;
  feito.Parcelas.insert(parcela);
}

// Appends one proposal numbered one above FUltimaProposta and makes it current. FSeqItem is reset
// so its items start at 1. It always returns 1, and callers add that to their counts.
int TmVoxDPGerarProtocolo::InserirPro(int codigoEmpresa, int codigoEstab, const QString &nomeEmpresa,
                                      const QString &nomeEstab) {
  SetCodProtocolo(++FUltimaProposta);
  const QDateTime agora = nDMConexao()->Now();
  // The moment's text is made again only when the second changed: a large
  // office gets thousands of proposals in a few seconds.
  if (agora != FMomentoGerado) {
    FMomentoGerado = agora;
    FTextoGerado = QStringLiteral("Gerado em ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  // For example, "Débitos Federais - Gerado em " plus the 19-character moment is 48 characters,
  // within the 50 the observation holds. A longer title is cut by left.
  const QString observacao = FFormaGer == 2 ? Juntar({FTituloTipo, u" - ", FTextoGerado}) : FTextoGerado;
  // An establishment's proposals (one per type) share its texts.
  auto texto = [](TnTextoCodigo &guardado, int codigo, const QString &nome) -> const QString & {
    if (guardado.Texto.isNull() || guardado.Codigo != codigo || guardado.Nome != nome) {
      guardado.Codigo = codigo;
      guardado.Nome = nome;
      guardado.Texto = Juntar({QString::number(codigo), u" - ", nome});
    }
    return guardado.Texto;
  };

  TnClientDataSet &mestre = *ClientDataSet();
  const TmVox &pro = *MapPro();
  mestre.Append();
  pro.CODIGOPROTOCOLO->SetAsInteger(CodProtocolo());
  pro.CODIGOEMPRESA->SetAsInteger(codigoEmpresa);
  pro.CODIGOESTAB->SetAsInteger(codigoEstab);
  pro.EMPRESA->SetAsString(texto(FTextoEmpresa, codigoEmpresa, nomeEmpresa));
  pro.ESTAB->SetAsString(texto(FTextoEstab, codigoEstab, nomeEstab));
  pro.DATALCTOPRO->SetAsDate(agora.date());
  // Type 1 is what kSQLProtocoloFolha and kSQLFolhaEmProtocolo look for, so the pay these
  // proposals hold counts as taken once they are saved.
  pro.TIPOPRO->SetAsInteger(1);
  pro.OBSERVACAO->SetAsString(observacao.left(kTamanhoObservacao));
  pro.DATAHORACADASTRO->SetAsDateTime(agora);
  pro.CODIGOUSUARIO->SetAsInteger(nDMConexao()->CodigoUsuario());
  pro.FORMAENTREGA->SetAsString(QString::number(FormaEntrega()));
  pro.NATUREZAPRO->SetAsString(QStringLiteral("1"));
  pro.CANCELADO->SetAsInteger(0);
  pro.ORIGEMDADO->SetAsInteger(1);
  pro.TODOSSELECIONADOS->SetAsInteger(0);
  mestre.Post();
  FSeqItem = 0;
  return 1;
}

// --- the sources

int TmVoxDPGerarProtocolo::CarregarDados() {
  curDados = nullptr;
  if (Contem(kListaConstCTR, FTipo)) {
    ATabela = QLatin1String(TabelaDebitoDoTipo(FTipo)->Tabela);
    return CarregarDadosCtr();
  }
  if (Contem(kListaConstFPA, FTipo)) return CarregarDadosFpa();
  return 0;
}

// Cached by table name. The key suffix and the date column go into the text, so both must be set
// before the first call for a table.
TnSQLDataSet &TmVoxDPGerarProtocolo::InstrucaoDebito() {
  std::unique_ptr<TnSQLDataSet> &sql = FInstrucoes[ATabela];
  if (!sql) {
    const TnTabelaDebito &tabela = *TabelaDebitoDoTipo(FTipo);
    const bool folha = ATabela == QLatin1String(kTabelaFolha);
    // The payroll debit statement already holds the observation, so the extra column is added only
    // for other tables that have one.
    const QString observacao = tabela.Observacao && !folha ? QStringLiteral(", D.OBSERVDEBITO") : QString();
    sql =
        NovaInstrucaoFonte((folha ? kSQLDebitoFolha : kSQLDebito).arg(AChaveDebito, observacao, ATabela, FColunaData));
    sql->ParamByName(QStringLiteral("pListarDebitos")).SetDataType(TnFieldType::Integer);
  }
  return *sql;
}

// Binds the establishment and the range, opens, and points curDados at the result. It answers 1 or
// 0, not the row count.
int TmVoxDPGerarProtocolo::AbrirFonte(TnSQLDataSet &sql) {
  sql.ParamByName(QStringLiteral("pCodigoEmpresa")).SetValue(CodigoEmpresa());
  sql.ParamByName(QStringLiteral("pCodigoEstab")).SetValue(CodigoEstab());
  sql.ParamByName(QStringLiteral("pDataInicial")).SetValue(FDataInicial);
  sql.ParamByName(QStringLiteral("pDataFinal")).SetValue(FDataFinal);
  sql.Open();
  curDados = &sql.Resultado();
  return curDados->IsEmpty() ? 0 : 1;
}

// The suffix is set before InstrucaoDebito, which bakes it into a new statement.
int TmVoxDPGerarProtocolo::CarregarDadosCtr() {
  AChaveDebito = QLatin1String(TabelaDebitoDoTipo(FTipo)->Sufixo);
  TnSQLDataSet &sql = InstrucaoDebito();
  sql.ParamByName(QStringLiteral("pListarDebitos")).SetValue(FListarDebitos);
  return AbrirFonte(sql);
}

// For example, type 6, totalised, with date kind 2 gives the grouped statement filtered by the
// employees' pay date, event 5020 and the "no" literal for CANCELADO. Type 7 filters terminations
// by DATARESC or DATAPGTORESC; anything else reads vacations.
QString TmVoxDPGerarProtocolo::SQLFolha(int tipo, int tipoFolha, int tipoData) {
  const bool apuracao = tipoData == 1;
  const QString evento = ValorParaSQL(kEventoValor);
  if (tipo == kTipoFolhaPagamento)
    return (tipoFolha == 1 ? kSQLFolhaTotalizada : kSQLFolhaFuncionario)
        .arg(apuracao ? QStringLiteral("(P.DATAINICIALFOLHA >= :pDataInicial  and P.DATAFINALFOLHA <= :pDataFinal)")
                      : QStringLiteral("FPC.DATAPGTOFOLHA between :pDataInicial and :pDataFinal"),
             evento, ValorParaSQL(QStringLiteral("0")));
  if (tipo == kTipoRescisao)
    return kSQLRescisao.arg(apuracao ? QStringLiteral("DATARESC") : QStringLiteral("DATAPGTORESC"), evento);
  return kSQLFerias.arg(apuracao ? QStringLiteral("DATAINICIALFERIAS") : QStringLiteral("DATAPGTO"), evento);
}

// Keyed "FPA" plus the type, for example "FPA6". The pass clears the cache, so a pass's payroll
// mode and date kind stay with its statements.
TnSQLDataSet &TmVoxDPGerarProtocolo::InstrucaoFolha() {
  // The type decides the statement; the payroll listing mode and the date
  // kind hold for the whole pass.
  std::unique_ptr<TnSQLDataSet> &sql = FInstrucoes[kChaveFolha + QString::number(FTipo)];
  if (!sql) sql = NovaInstrucaoFonte(SQLFolha(FTipo, FTipoFolha, FTipoDataFolha));
  return *sql;
}

int TmVoxDPGerarProtocolo::CarregarDadosFpa() { return AbrirFonte(InstrucaoFolha()); }

// Uses the cached filler when InserirItensFpa has one; otherwise builds the text from the template
// on every call.
QString TmVoxDPGerarProtocolo::MontarDescricaoFPA() const {
  if (FMontador) return FMontador->Montar();
  return mVoxMontarDescricaoFPA(MascaraDescr(), FTipo, FTipoFolha, *curDados);
}

// Adds one item per payroll row to the current proposal and returns the count. The due date comes
// from DATAPGTO and the amount from VALOR; ResolverColunas raises when the source lacks either or
// CODIGOPROTOCOLO.
int TmVoxDPGerarProtocolo::InserirItensFpa() {
  TnClientDataSet &dados = *curDados;
  ResolverColunas(QStringLiteral("DATAPGTO"), QStringLiteral("VALOR"));
  const TnField *vencimento = dados.Fields(ixVencimento);
  const TnField *valor = dados.Fields(ixValor);
  const TnField *protocolo = dados.Fields(ixCodigoPro);
  // Totalised pay names no employee.
  const TnField *funcionario = FTipoFolha == kFolhaPorFuncionario || FTipo == kTipoRescisao || FTipo == kTipoFerias
                                   ? dados.FieldByName(QStringLiteral("CodigoFuncContr"))
                                   : nullptr;
  // What the save checks pay against the open protocols with.
  const TnField *pagamentoPeriodo =
      FTipo == kTipoFolhaPagamento ? dados.FieldByName(QStringLiteral("DATAPGTOPERIODO")) : nullptr;

  TnClientDataSet &detalhe = *ClientDataSetDet();
  const TmVoxItem &item = *MapProItem();
  const TnItemComum comum = ItemComum();
  // The guard clears FMontador on every exit. The filler itself stays in FMontadores for the next
  // establishment with the same source.
  FMontador = MontadorDosDados([&] { return mVoxMontadorFPA(MascaraDescr(), FTipo, FTipoFolha, dados); });
  TnAoSair soltar([this] { FMontador = nullptr; });
  int itens = 0;
  for (dados.First(); !dados.Eof(); dados.Next()) {
    NovoItem(comum);
    // The field refuses a longer text, and a template of many tokens can
    // give one.
    item.DESCRITEM->SetAsString(TmVoxMontarDescricao::Cortar(MontarDescricaoFPA(), item.DESCRITEM->Size()));
    item.VENCIMENTO->SetAsDate(vencimento->IsNull() ? QDate() : vencimento->AsDate());
    item.VALOR->SetValue(valor->Value());
    item.CODIGOIMPOSTO->Clear();
    item.VARIACAOIMPOSTO->Clear();
    item.CODIGODOCEMP->Clear();
    CopiarInteiro(item.CodigoFuncContr, funcionario);
    item.CHAVEORIGEM->SetAsString(kChaveFolha);
    item.MODULO->SetAsString(kChaveFolha);
    item.CHAVEDEBITO->Clear();
    CopiarInteiro(item.PROTOCOLO, protocolo);
    // Nothing to stamp: the payroll tables keep no protocol.
    item.TABELA->Clear();
    item.TABELACHAVE->Clear();
    item.CODIGOTIPOPROTOCOLO->SetAsInteger(FTipo);
    // Only pay items get the period pay date that ConferirOrigens and ConferirFolha check against
    // open protocols.
    if (pagamentoPeriodo && !pagamentoPeriodo->IsNull()) item.DATAPGTOPERIODO->SetAsDate(pagamentoPeriodo->AsDate());
    detalhe.Post();
    ++itens;
  }
  return itens;
}

// The template is read before the items are filled, since the descriptions are built from it.
int TmVoxDPGerarProtocolo::InserirItensPro() {
  PegarCfgDescr(FTipo);
  if (Contem(kListaConstCTR, FTipo)) return InserirItensCtr();
  if (Contem(kListaConstFPA, FTipo)) return InserirItensFpa();
  return 0;
}

// A type's template is read once per pass: every item of the pass takes the
// same form even if someone edits the template meanwhile, and one read per
// establishment and type would add up to thousands of round trips in a
// large office.
struct TmVoxDPGerarProtocolo::TnLeituraModelo {
  // The reader prepares this statement once on the connection; each type is then read at most once
  // per pass.
  const QString SQL = QStringLiteral(
      "select DESCRTIPOPROTOCOLO from CFGTIPOPROTOCOLO where CODIGOTIPOPROTOCOLO = :pCodigoTipoProtocolo");
  const TnSQLParametros Parametros{SQL};
  QSqlQuery Consulta = nDMConexao()->NovaQuery();
  std::map<int, QString> Lidos;
  TnLeituraModelo() { nDMConexao()->PrepararQuery(Consulta, Parametros, SQL); }

  // For example, a type with no row or a null template is stored as an empty text and never read
  // again in the pass.
  QString Ler(int tipo) {
    const auto lido = Lidos.find(tipo);
    if (lido != Lidos.end()) return lido->second;
    nDMConexao()->ExecutarPreparada(Consulta, Parametros, {tipo}, SQL);
    const QVariant valor = Consulta.next() ? Consulta.value(0) : QVariant();
    Consulta.finish();
    return Lidos.emplace(tipo, valor.isNull() ? QString() : valor.toString()).first->second;
  }
};

// Outside a pass there is no reader, and the base reads the template itself.
void TmVoxDPGerarProtocolo::PegarCfgDescr(int tipo) {
  if (FSqlCfgDescr)
    SetMascaraDescr(FSqlCfgDescr->Ler(tipo));
  else
    TmVoxDPGerarProtocoloBase::PegarCfgDescr(tipo);
}

// Finds the positions of the due date, amount and protocol columns in curDados. If any is missing
// it raises, naming the type and the three columns.
void TmVoxDPGerarProtocolo::ResolverColunas(const QString &vencimento, const QString &valor) {
  const TnClientDataSet &dados = *curDados;
  ixVencimento = dados.IndexOfField(vencimento);
  ixValor = dados.IndexOfField(valor);
  ixCodigoPro = dados.IndexOfField(kCodigoProtocolo);
  if (ixVencimento < 0 || ixValor < 0 || ixCodigoPro < 0)
    throw Exception(QStringLiteral("A consulta de %1 não tem as colunas %2, %3 e %4.")
                        .arg(FTituloTipo, vencimento, valor, kCodigoProtocolo));
}

// One filler per source dataset. It is built again when the dataset's fields, the type, the
// payroll mode or the template changed since the last time it was built.
TmVoxMontarDescricao *TmVoxDPGerarProtocolo::MontadorDosDados(
    const std::function<std::unique_ptr<TmVoxMontarDescricao>()> &criar) {
  TnMontadorGuardado &guardado = FMontadores[curDados];
  if (!guardado.Montador || guardado.VersaoCampos != curDados->VersaoCampos() || guardado.Tipo != FTipo ||
      guardado.TipoFolha != FTipoFolha || guardado.Mascara != MascaraDescr()) {
    // A filler that fails to build (a column gone) leaves none behind.
    guardado.Montador.reset();
    guardado.Montador = criar();
    guardado.VersaoCampos = curDados->VersaoCampos();
    guardado.Tipo = FTipo;
    guardado.TipoFolha = FTipoFolha;
    guardado.Mascara = MascaraDescr();
  }
  return guardado.Montador.get();
}

// Taken once per source, so every item of one listing shares the moment and the user.
TmVoxDPGerarProtocolo::TnItemComum TmVoxDPGerarProtocolo::ItemComum() const {
  TnItemComum comum;
  comum.Agora = nDMConexao()->Now();
  // The competence is the month of the range's end.
  comum.Competencia = QDate(FDataFinal.year(), FDataFinal.month(), 1);
  comum.Usuario = nDMConexao()->CodigoUsuario();
  return comum;
}

// Appends a detail row of the current proposal with the next sequence and the shared values. The
// row is left in insert state for the caller to fill and post. GERAR 0 starts it unmarked.
void TmVoxDPGerarProtocolo::NovoItem(const TnItemComum &comum) {
  const TmVoxItem &item = *MapProItem();
  ++FSeqItem;
  ClientDataSetDet()->Append();
  item.CODIGOPROTOCOLO->SetAsInteger(CodProtocolo());
  item.SEQITEMPRO->SetAsInteger(FSeqItem);
  item.DATALCTOPRO->SetAsDate(comum.Agora.date());
  item.CANCELADO->SetAsInteger(0);
  item.CODIGOUSUARIO->SetAsInteger(comum.Usuario);
  item.DATAHORACADASTRO->SetAsDateTime(comum.Agora);
  item.ORIGEMDADO->SetAsInteger(1);
  item.COMPETENCIA->SetAsDate(comum.Competencia);
  item.TIPODEBITO->SetAsString(FTituloTipo);
  item.GERAR->SetAsInteger(0);
}

// Same as MontarDescricaoFPA: the filler when one is current, otherwise the template applied to
// the current row.
QString TmVoxDPGerarProtocolo::MontarDescricaoCTR() const {
  if (FMontador) return FMontador->Montar();
  return mVoxMontarDescricaoCTR(MascaraDescr(), *curDados);
}

// Adds one item per debit row to the current proposal and returns the count. The source's column
// positions and fields are cached per dataset and found again only when its fields change.
int TmVoxDPGerarProtocolo::InserirItensCtr() {
  TnClientDataSet &dados = *curDados;
  TnColunasDebito &colunas = FColunasDebito[curDados];
  if (!colunas.Chave || colunas.VersaoCampos != dados.VersaoCampos()) {
    // Cleared before resolving, so if ResolverColunas raises, the cache is left without a key
    // field and the next call resolves again.
    colunas = TnColunasDebito();
    ResolverColunas(QStringLiteral("DATAVENCIMENTO"), QStringLiteral("VALORDEBITO"));
    TnColunasDebito achadas;
    achadas.Vencimento = ixVencimento;
    achadas.Valor = ixValor;
    achadas.CodigoPro = ixCodigoPro;
    achadas.Imposto = dados.FieldByName(QStringLiteral("CODIGOIMPOSTO"));
    achadas.Variacao = dados.FieldByName(QStringLiteral("VARIACAOIMPOSTO"));
    achadas.Chave = dados.FieldByName(QStringLiteral("CHAVEDEBITO"));
    achadas.Origem = dados.FieldByName(QStringLiteral("CHAVEORIGEM"));
    achadas.VersaoCampos = dados.VersaoCampos();
    colunas = achadas;
  } else {
    ixVencimento = colunas.Vencimento;
    ixValor = colunas.Valor;
    ixCodigoPro = colunas.CodigoPro;
  }
  const TnField *vencimento = dados.Fields(ixVencimento);
  const TnField *valor = dados.Fields(ixValor);
  const TnField *protocolo = dados.Fields(ixCodigoPro);
  const TnField *imposto = colunas.Imposto;
  const TnField *variacao = colunas.Variacao;
  const TnField *chave = colunas.Chave;
  const TnField *origem = colunas.Origem;

  TnClientDataSet &detalhe = *ClientDataSetDet();
  const TmVoxItem &item = *MapProItem();
  const TnItemComum comum = ItemComum();
  FMontador = MontadorDosDados([&] { return mVoxMontadorCTR(MascaraDescr(), dados); });
  TnAoSair soltar([this] { FMontador = nullptr; });
  int itens = 0;
  for (dados.First(); !dados.Eof(); dados.Next()) {
    NovoItem(comum);
    item.DESCRITEM->SetAsString(MontarDescricaoCTR());
    // A debit without a due date shows none.
    item.VENCIMENTO->SetAsDate(vencimento->IsNull() ? QDate() : vencimento->AsDate());
    item.VALOR->SetValue(valor->Value());
    CopiarInteiro(item.CODIGOIMPOSTO, imposto);
    CopiarInteiro(item.VARIACAOIMPOSTO, variacao);
    item.CODIGODOCEMP->Clear();
    item.CodigoFuncContr->Clear();
    // The origin key is built from the type, the company and the debit's key.
    item.CHAVEORIGEM->SetAsString(MontarChaveOrigem(FTipo, CodigoEmpresa(), chave->AsInteger()));
    item.MODULO->SetAsString(origem->AsString());
    item.CHAVEDEBITO->SetAsInteger(chave->AsInteger());
    CopiarInteiro(item.PROTOCOLO, protocolo);
    // Table and key suffix are what the base save uses to stamp the debit row with the new
    // protocol.
    item.TABELA->SetAsString(ATabela);
    item.TABELACHAVE->SetAsString(AChaveDebito);
    detalhe.Post();
    ++itens;
  }
  return itens;
}

// --- the selection buttons

void TmVoxDPGerarProtocolo::actSelecionarItemExecute(QObject *) {
  // Acts only while the button is enabled. A focused master grid marks the whole proposal, a
  // focused detail grid the current item, and otherwise nothing happens.
  if (!FBtnSelItem || !FBtnSelItem->Enabled()) return;
  if (DBGridEH() && DBGridEH()->Focado())
    MarcarItensMaster();
  else if (DBGridEHDet() && DBGridEHDet()->Focado())
    MarcarItem();
}

// Flags every proposal as all selected and then switches every free item. An item that was marked
// becomes unmarked and clears its proposal's flag. For example, proposal 42 with item A marked and
// item B unmarked ends with A off, B on and the flag at 0.
void TmVoxDPGerarProtocolo::actSelecionarTodosExecute(QObject *) {
  if (!FBtnSelTodos || !FBtnSelTodos->Enabled()) return;
  TnClientDataSet *mestre = ClientDataSet();
  TnClientDataSet *detalhe = ClientDataSetDet();
  if (!mestre || !detalhe || !mestre->Active() || !detalhe->Active()) return;
  const TmVox &pro = *MapPro();
  const TmVoxItem &item = *MapProItem();
  if (DBGridEH()) DBGridEH()->OcultarRowDetailPanel();

  // Controls are off during the loops and are turned back on by the guard in reverse order, even
  // if a post raises.
  mestre->DisableControls();
  detalhe->DisableControls();
  TnAoSair habilitar([mestre, detalhe] {
    detalhe->EnableControls();
    mestre->EnableControls();
  });
  for (mestre->First(); !mestre->Eof(); mestre->Next()) {
    mestre->Edit();
    pro.TODOSSELECIONADOS->SetAsInteger(1);
    mestre->Post();
  }
  const bool filtrado = detalhe->Filtered();
  // The filter is taken off so that the loop reaches the items of every proposal, and it is
  // restored afterwards.
  detalhe->SetFiltered(false);
  for (detalhe->First(); !detalhe->Eof(); detalhe->Next()) {
    if (!Vazio(item.PROTOCOLO)) continue;
    const bool marcado = !item.GERAR->IsNull() && item.GERAR->AsInteger() == 1;
    detalhe->Edit();
    item.GERAR->SetAsInteger(marcado ? 0 : 1);
    detalhe->Post();
    if (marcado && mestre->Locate(kCodigoProtocolo, item.CODIGOPROTOCOLO->Value())) {
      mestre->Edit();
      pro.TODOSSELECIONADOS->SetAsInteger(0);
      mestre->Post();
    }
  }
  detalhe->SetFiltered(filtrado);
  mestre->First();
  // Marks the screen as changed, so the save and cancel actions treat the marks as pending.
  SetTemAlteracao(true);
}

namespace nUnidades {
// Registers the class under its name, with the base's name as its parent, so the framework can
// create it by name. The unit's init and finalisation functions forward to this registration.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{nInfoClasse<TmVoxDPGerarProtocolo>(QStringLiteral("TmVoxDPGerarProtocolo"),
                                                                QStringLiteral("TmVoxDPGerarProtocoloBase"))};
});
void mVoxDPGerarProtocolo_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDPGerarProtocolo_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
