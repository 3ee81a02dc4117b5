/*
 * Lists document boxes and their envelopes, and for the current one the archived documents, each
 * document's movements and its protocols, all read once into four in-memory tables. ValidarDado
 * turns the eight parameters into plain fields, and Executar uses them. Executar unlinks and
 * empties the tables, then loads them in a fixed order, because CarregarDados builds the where
 * clause FFiltro that the other three loads reuse. Only after every table is full does it index
 * the three detail tables and chain them as details: documents under box and envelope, movements
 * and protocols under document. DepoisConfigurar binds all four tables to one information frame
 * beside the box list, and the destructor unbinds it.
 */
#include "mVoxDPConsultaDocumentosCaixa_U.h"

#include "mVoxFraInformacoesDocEmp_U.h"
#include "mVoxMontarDescricao_U.h"
#include "nAoSair_U.h"
#include "nClasseInfo_U.h"
#include "nCondicoesSQL_U.h"
#include "nDBGrid_U.h"
#include "nDefinicao_U.h"
#include "nFormatos_U.h"
#include "nFraProgresso_U.h"
#include "nSQLFuncoes_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

// Size of every string field, and the length Texto cuts each text to.
constexpr int kTamanhoTexto = 50;

// One field of an in-memory table, as CriarTabela takes it; Tamanho matters only for strings, and
// the definitions here pass 0 for the rest.
struct TnCampoDef {
  const char *Nome;
  TnFieldType Tipo;
  int Tamanho;
  const char *Rotulo;  // null: the name
  bool Visivel;
};

// Builds a table from its field list: definitions first, then the dataset, with the logging of
// changes switched off before either.
void CriarTabela(TnClientDataSet &dados, std::initializer_list<TnCampoDef> campos) {
  dados.SetnLogChanges(false);
  for (const TnCampoDef &c : campos) dados.AddFieldDef(QLatin1String(c.Nome), c.Tipo, c.Tamanho);
  dados.CreateDataSet();
  // Labels and visibility need a second pass, since the fields only exist once CreateDataSet has
  // run.
  for (const TnCampoDef &c : campos) {
    TnField *campo = dados.FieldByName(QLatin1String(c.Nome));
    if (c.Rotulo) campo->SetDisplayLabel(QString::fromUtf8(c.Rotulo));
    campo->SetVisible(c.Visivel);
  }
}

// The grid shows and the field keeps the value ("1" shows "Interno").
void Valores(TnClientDataSet &dados, const char *campo, const QStringList &nomesValores) {
  TnDefinicao &definicao = dados.FieldByName(QLatin1String(campo))->Definicao();
  definicao.SetTipoControle(TnTipoControle::ComboBox);
  definicao.SetNomesValores(nomesValores);
  definicao.LigarTextos();
}

// Cuts a text to kTamanhoTexto characters with TmVoxMontarDescricao::Cortar, so it fits the
// 50-character string fields.
QString Texto(const QString &texto) { return TmVoxMontarDescricao::Cortar(texto, kTamanhoTexto); }

// Builds "code - name", then cuts it to 50 characters; with format "0000", code 7 and name
// "Centro" it gives "0007 - Centro".
QString CodigoENome(const TnField *codigo, const char *formato, const TnField *nome) {
  return Texto(FormatFloat(QLatin1String(formato), codigo->AsInteger()) + QStringLiteral(" - ") + nome->AsString());
}

// Day, month and four-digit year, separated by slashes; the caller checks for null first.
QString DataTexto(const TnField *data) { return data->AsDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The rows of a statement followed by the where clause, one by one into
// `destino` through `copiar`; the result is freed also on error.
template <typename F>
void Carregar(const QString &sql, const QString &filtro, TnClientDataSet &destino, F copiar) {
  // `filtro` must start with the where clause, because it is appended to the statement as it
  // stands; CarregarDados appends its order by after it.
  std::unique_ptr<TnClientDataSet> resultado = ExecutarSQL(sql + filtro);
  // The destination's controls stay disabled while its rows are appended, and the guard below
  // enables them again however the loop ends.
  destino.DisableControls();
  TnAoSair liberar([&] {
    destino.EnableControls();
    DestruirSQL(resultado);
  });
  // Each result row becomes one appended and posted row of `destino`, filled by `copiar` from the
  // current result row.
  for (resultado->First(); !resultado->Eof(); resultado->Next()) {
    destino.Append();
    copiar(*resultado);
    destino.Post();
  }
  // Leaves the destination on its first row.
  destino.First();
}

// A one-character code column ("1") as its number; null when blank.
QVariant Codigo(const TnField *coluna) {
  // Trims the text and reads it as an int: " 2" gives 2, while "" or "A" give null, which leaves
  // the combobox field empty.
  bool numero = false;
  const int valor = coluna->AsString().trimmed().toInt(&numero);
  return numero ? QVariant(valor) : QVariant();
}

}  // namespace

// Eight parameters: a month/year period, a multi-selection of boxes, a single location code, and
// four further multi-selections.
TmVoxDPConsultaDocumentosCaixa::TmVoxDPConsultaDocumentosCaixa() {
  TnpqPowerParam &params = npqPowerParam();
  params.Adicionar({.Alias = QStringLiteral("pCompetInicial"),
                    .Caption = QStringLiteral("Competência Inicial"),
                    .Tipo = TnTipoParam::MesAno,
                    .Dicionario = QStringLiteral("DICDATAMESANO")});
  params.Adicionar({.Alias = QStringLiteral("pCompetFinal"),
                    .Caption = QStringLiteral("Competência Final"),
                    .Tipo = TnTipoParam::MesAno,
                    .Dicionario = QStringLiteral("DICDATAMESANO")});
  params.Adicionar({.Alias = QStringLiteral("pCodigoCaixaPro"),
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOCAIXAPRO"),
                    .MultiSelecao = true});
  params.Adicionar({.Alias = QStringLiteral("pCodigoLocal"),
                    .Tipo = TnTipoParam::Valor,
                    .Dicionario = QStringLiteral("CODIGOLOCAL")});
  // The four selections differ only in alias and dictionary key, so one loop adds them all with
  // the same type and multi-selection on.
  const std::pair<const char *, const char *> selecoes[] = {{"pCodigoEmpresa", "CODIGOEMPRESA"},
                                                            {"pCodigoEstab", "CODIGOESTAB"},
                                                            {"pCodigoDocEmp", "CODIGODOCEMP"},
                                                            {"pCodigoTipoDcto", "CODIGOTIPODOC"}};
  for (const auto &[alias, chave] : selecoes)
    params.Adicionar({.Alias = QLatin1String(alias),
                      .Tipo = TnTipoParam::Selecao,
                      .Dicionario = QLatin1String(chave),
                      .MultiSelecao = true});
}

TmVoxDPConsultaDocumentosCaixa::~TmVoxDPConsultaDocumentosCaixa() {
  // The frame's grids show the detail tables, which go before the base frees
  // the form: unbind them first.
  if (FFraDescr) FFraDescr->Ligar(nullptr, nullptr, nullptr, nullptr);
}

// One menu entry, index 1, under "04 Consultas" in module mVox.
QList<TnMenuDecl> TmVoxDPConsultaDocumentosCaixa::Menus() {
  TnMenuDecl menu;
  menu.Category = QStringLiteral("04 Consultas");
  menu.Caption = QStringLiteral("Consulta de Documentos/Caixa");
  menu.Index = 1;
  menu.Modulo = QStringLiteral("mVox");
  return {menu};
}

// The box list is read-only and shows only its two codes; its five text fields stay hidden from
// the grid and carry the descriptions built in CarregarDados.
void TmVoxDPConsultaDocumentosCaixa::DataModuleCreate() {
  TnDMPowerParamTab::DataModuleCreate();
  SetDBGridReadOnly(true);
  using T = TnFieldType;
  CriarTabela(nClientDataSet(), {{"CODIGOCAIXA", T::Integer, 0, "Codigo Caixa", true},
                                 {"CODIGOENVELOPE", T::Integer, 0, "Codigo Envelope", true},
                                 {"Empresa", T::String, kTamanhoTexto, nullptr, false},
                                 {"Estab", T::String, kTamanhoTexto, "Filial", false},
                                 {"Envelope", T::String, kTamanhoTexto, nullptr, false},
                                 {"LocalCaixa", T::String, kTamanhoTexto, "Local Caixa", false},
                                 {"Periodo", T::String, kTamanhoTexto, "Período", false}});
  // Display widths of 12 and 14 for the two visible codes, which share the narrow grid's width.
  nClientDataSet().FieldByName(QStringLiteral("CODIGOCAIXA"))->SetDisplayWidth(12);
  nClientDataSet().FieldByName(QStringLiteral("CODIGOENVELOPE"))->SetDisplayWidth(14);
  // The two key fields of the documents table are hidden; they exist only to link each document to
  // its box and envelope.
  CriarTabela(FDocumentos, {{"CODIGOCAIXA", T::Integer, 0, nullptr, false},
                            {"CODIGOENVELOPE", T::Integer, 0, nullptr, false},
                            {"CODIGODOCEMP", T::LargeInt, 0, "Documento", true},
                            {"DataLancamento", T::Date, 0, "Data Lançamento", true},
                            {"Descricao", T::String, kTamanhoTexto, "Descrição", true}});
  CriarTabela(FMovimentacao, {{"CODIGODOCEMP", T::LargeInt, 0, "Codigo Documento", false},
                              {"Seq", T::Integer, 0, nullptr, true},
                              {"Observacao", T::String, kTamanhoTexto, "Observação", true},
                              {"TipoLocal", T::Integer, 0, "Local", true},
                              {"Responsavel", T::String, kTamanhoTexto, "Responsável", true}});
  // TipoLocal keeps 1 or 2 and shows "Interno" or "Externo"; CarregarMovimentos stores the number
  // through Codigo so the mapping applies.
  Valores(FMovimentacao, "TipoLocal", {QStringLiteral("Interno=1"), QStringLiteral("Externo=2")});
  CriarTabela(FProtocolo, {{"CODIGODOCEMP", T::LargeInt, 0, "Codigo Documento", false},
                           {"CodigoProtocolo", T::LargeInt, 0, "Protocolo", true},
                           {"DataProtocolo", T::Date, 0, "Data Protocolo", true},
                           {"Observacao", T::String, kTamanhoTexto, "Observacão", true},
                           {"FormaEntrega", T::Integer, 0, "Forma Entrega", true},
                           {"Natureza", T::Integer, 0, nullptr, true}});
  // FormaEntrega maps 1 to 3 and Natureza maps 1 and 2 to their texts, filled the same way by
  // CarregarProtocolos.
  Valores(
      FProtocolo, "FormaEntrega",
      {QStringLiteral("Retirado=1"), QStringLiteral("Entregue em Mãoos=2"), QStringLiteral("Entregue via Internet=3")});
  Valores(FProtocolo, "Natureza", {QStringLiteral("Saída=1"), QStringLiteral("Entrada=2")});
}

void TmVoxDPConsultaDocumentosCaixa::ValidarDado() {
  TnDMPowerParamTab::ValidarDado();
  FDataInicial = ParamData(QStringLiteral("pCompetInicial"));
  // The period ends with the last day of the final competence's month.
  const QDate final = ParamData(QStringLiteral("pCompetFinal"));
  // For a final competence of March: the first of March, plus one month, is the first of April,
  // minus one day is the thirty-first of March; a February in a leap year ends on the
  // twenty-ninth, and no final competence gives a null date.
  FDataFinal = final.isValid() ? QDate(final.year(), final.month(), 1).addMonths(1).addDays(-1) : QDate();
  // The selection texts are kept trimmed as they come and passed whole to AdicionarSelecao in
  // CarregarDados.
  FCaixa = Param(QStringLiteral("pCodigoCaixaPro")).trimmed();
  // A whole number of any size is a code; anything else is no condition.
  const TnpqParamItem *local = npqPowerParam().Param(QStringLiteral("pCodigoLocal"));
  bool numero = false;
  // A null location gives 0 with `numero` false, so -1; "12" gives 12; "abc" gives -1. The value
  // -1 is the marker for no location condition.
  const qint64 codigo = local->IsNull() ? 0 : local->GetAsVariant().toString().trimmed().toLongLong(&numero);
  FCodigoLocal = numero ? codigo : -1;
  FEmpresa = Param(QStringLiteral("pCodigoEmpresa")).trimmed();
  FEstab = Param(QStringLiteral("pCodigoEstab")).trimmed();
  FDocumento = Param(QStringLiteral("pCodigoDocEmp")).trimmed();
  FTipoDocumento = Param(QStringLiteral("pCodigoTipoDcto")).trimmed();
}

// After the inherited setup, builds the "Documentos por Caixa" tab only when a form is given.
void TmVoxDPConsultaDocumentosCaixa::DepoisConfigurar(TnFrmVisual *form) {
  TnDMPowerParamTab::DepoisConfigurar(form);
  if (!form) return;
  TnPainel *tab = CriarTabGrid(QStringLiteral("Documentos por Caixa"));
  if (TnDBGridEh *grid = nDBGrid()) {
    grid->SetAlign(TnAlinhamento::alLeft);
    grid->SetWidth(200);
    grid->SetLinhaInteira(true);
    // Both codes in the narrow list: the columns share its width.
    grid->SetAutoAjustarColunas(true);
  }
  // The frame takes the tab as parent; its pointer is kept so that the destructor can unbind it.
  FFraDescr = new TmVoxFraInformacoesDocEmp(tab);
  FFraDescr->SetAlign(TnAlinhamento::alClient);
  FFraDescr->Ligar(&nClientDataSet(), &FDocumentos, &FMovimentacao, &FProtocolo);
  // Ends setup with no change pending.
  SetTemAlteracao(false);
}

// A click on a column title sorts that grid's dataset by the column's field; nothing happens for a
// grid without a dataset.
void TmVoxDPConsultaDocumentosCaixa::nDBGridTitleClick(TnDBGridEh &sender, TnColunaGrid &coluna) {
  if (TnClientDataSet *dados = sender.DataSet()) dados->SetIndexFieldNames(coluna.FieldName);
}

// Removes the master links so each detail table can be emptied and loaded whole, not filtered by
// the current master row.
void TmVoxDPConsultaDocumentosCaixa::Desencadear() {
  FDocumentos.SetMasterSource(nullptr, QString(), QString());
  FMovimentacao.SetMasterSource(nullptr, QString(), QString());
  FProtocolo.SetMasterSource(nullptr, QString(), QString());
}

void TmVoxDPConsultaDocumentosCaixa::Executar() {
  TnDMPowerParamTab::Executar();
  FFiltro.clear();
  Desencadear();
  // All four tables start empty, so a run never mixes rows with those of the run before.
  for (TnClientDataSet *dados : {&nClientDataSet(), &FDocumentos, &FMovimentacao, &FProtocolo}) dados->EmptyDataSet();

  // Four steps of progress; the guard releases the progress frame also when a load raises.
  TnFraProgresso *progresso = CriarProgresso();
  TnAoSair liberar([&] { LiberarProgresso(); });
  progresso->MostrarMultiplo(4, QStringLiteral("Carregando dados..."));
  progresso->SetCircularParcial(true);
  progresso->ConfigurarProgressoParcial(0, 0, QStringLiteral("Carregando caixas..."));
  // CarregarDados must come first, since it sets FFiltro for the three loads after it.
  CarregarDados();
  progresso->IncProgressoTotal();
  progresso->ConfigurarProgressoParcial(0, 0, QStringLiteral("Carregando documentos..."));
  CarregarDocumentos();
  progresso->IncProgressoTotal();
  progresso->ConfigurarProgressoParcial(0, 0, QStringLiteral("Carregando movimento..."));
  CarregarMovimentos();
  progresso->IncProgressoTotal();
  progresso->ConfigurarProgressoParcial(0, 0, QStringLiteral("Carregando protocolos..."));
  CarregarProtocolos();

  // The detail indexes begin with the link fields, and they are set before the master sources that
  // select by those fields.
  FDocumentos.SetIndexFieldNames(QStringLiteral("CODIGOCAIXA;CODIGOENVELOPE;CODIGODOCEMP"));
  FMovimentacao.SetIndexFieldNames(QStringLiteral("CODIGODOCEMP;SEQ"));
  FProtocolo.SetIndexFieldNames(QStringLiteral("CODIGODOCEMP;CODIGOPROTOCOLO"));
  FDocumentos.SetMasterSource(&nClientDataSet(), QStringLiteral("CODIGOCAIXA;CODIGOENVELOPE"),
                              QStringLiteral("CODIGOCAIXA;CODIGOENVELOPE"));
  FMovimentacao.SetMasterSource(&FDocumentos, QStringLiteral("CODIGODOCEMP"), QStringLiteral("CODIGODOCEMP"));
  FProtocolo.SetMasterSource(&FDocumentos, QStringLiteral("CODIGODOCEMP"), QStringLiteral("CODIGODOCEMP"));
  // Going to the first box makes the chained details show that box's documents, movements and
  // protocols.
  nClientDataSet().First();
}

// Conditions go only on the aliases C, A and D, which every later statement joins as well.
void TmVoxDPConsultaDocumentosCaixa::CarregarDados() {
  TnCondicoesSQL condicoes;
  condicoes.AdicionarSelecao(QStringLiteral("C.CODIGOEMPRESA"), FEmpresa)
      .AdicionarSelecao(QStringLiteral("C.CODIGOESTAB"), FEstab);
  // A final competence alone selects no period.
  if (FDataInicial.isValid()) condicoes.AdicionarPeriodo(QStringLiteral("C.COMPETINICIAL"), FDataInicial, FDataFinal);
  condicoes.AdicionarSelecao(QStringLiteral("C.CODIGOCAIXA"), FCaixa)
      .AdicionarSelecao(QStringLiteral("A.CODIGODOCEMP"), FDocumento)
      .AdicionarSelecao(QStringLiteral("D.CODIGOTIPODOC"), FTipoDocumento);
  // Compared as the whole number read: a code no location can have (beyond
  // the column's range) selects nothing rather than refusing the run.
  if (FCodigoLocal != -1)
    condicoes.AdicionarIgual(QStringLiteral("C.CODIGOLOCAL"), FCodigoLocal, TnFieldType::LargeInt);
  // Kept for CarregarDocumentos, CarregarMovimentos and CarregarProtocolos, which append it to
  // their own statements.
  FFiltro = condicoes.Where();

  TnClientDataSet &dados = nClientDataSet();
  // `distinct` gives one row per box and envelope, although joining the archived documents yields
  // one row per document.
  Carregar(QStringLiteral(
               "select distinct C.CODIGOCAIXA ,V.CODIGOENVELOPE ,C.CODIGOEMPRESA ,E.NOMEEMPRESA ,C.CODIGOESTAB "
               ",F.APELIDOESTAB ,V.DESCRENVELOPE ,C.CODIGOLOCAL ,L.DESCRLOCAL ,C.COMPETINICIAL ,C.COMPETFINAL "
               "from PROTOCOLODOCCAIXA C "
               "join PROTOCOLODOCENVELOPE V on C.CODIGOCAIXA = V.CODIGOCAIXA "
               "join PROTOCOLODOCARQUIVO A on C.CODIGOCAIXA = A.CODIGOCAIXA and V.CODIGOENVELOPE = A.CODIGOENVELOPE "
               "join PROTOCOLODOCEMP D on A.CODIGODOCEMP = D.CODIGODOCEMP "
               "join EMPRESA E on E.CODIGOEMPRESA = C.CODIGOEMPRESA "
               "join ESTAB F on C.CODIGOEMPRESA = F.CODIGOEMPRESA and C.CODIGOESTAB = F.CODIGOESTAB "
               "join PROTOCOLOLOCALCAIXA L on C.CODIGOLOCAL = L.CODIGOLOCAL"),
           FFiltro + QStringLiteral(" order by C.CODIGOCAIXA ,V.CODIGOENVELOPE"), dados, [&](const TnClientDataSet &r) {
             dados.FieldByName(QStringLiteral("CODIGOCAIXA"))
                 ->SetValue(r.FieldByName(QStringLiteral("CODIGOCAIXA"))->Value());
             dados.FieldByName(QStringLiteral("CODIGOENVELOPE"))
                 ->SetValue(r.FieldByName(QStringLiteral("CODIGOENVELOPE"))->Value());
             dados.FieldByName(QStringLiteral("Empresa"))
                 ->SetAsString(CodigoENome(r.FieldByName(QStringLiteral("CODIGOEMPRESA")), "0000",
                                           r.FieldByName(QStringLiteral("NOMEEMPRESA"))));
             dados.FieldByName(QStringLiteral("Estab"))
                 ->SetAsString(CodigoENome(r.FieldByName(QStringLiteral("CODIGOESTAB")), "000",
                                           r.FieldByName(QStringLiteral("APELIDOESTAB"))));
             dados.FieldByName(QStringLiteral("Envelope"))
                 ->SetAsString(Texto(r.FieldByName(QStringLiteral("DESCRENVELOPE"))->AsString()));
             dados.FieldByName(QStringLiteral("LocalCaixa"))
                 ->SetAsString(CodigoENome(r.FieldByName(QStringLiteral("CODIGOLOCAL")), "000",
                                           r.FieldByName(QStringLiteral("DESCRLOCAL"))));
             // Periodo reads "initial a final" with both dates, only the initial date when the
             // final is null, " a final" when only the final is set, and stays empty when both are
             // null.
             const TnField *inicial = r.FieldByName(QStringLiteral("COMPETINICIAL"));
             const TnField *final = r.FieldByName(QStringLiteral("COMPETFINAL"));
             QString periodo = inicial->IsNull() ? QString() : DataTexto(inicial);
             if (!final->IsNull()) periodo += QStringLiteral(" a ") + DataTexto(final);
             dados.FieldByName(QStringLiteral("Periodo"))->SetAsString(periodo);
           });
}

// One row per archived document, with its box and envelope as the link to the list and its
// description cut to 50 characters.
void TmVoxDPConsultaDocumentosCaixa::CarregarDocumentos() {
  Carregar(
      QStringLiteral("select A.CODIGOCAIXA ,A.CODIGOENVELOPE ,A.CODIGODOCEMP ,D.DATALCTOPRO ,D.DESCRDOCEMP "
                     "from PROTOCOLODOCARQUIVO A "
                     "join PROTOCOLODOCEMP D on A.CODIGODOCEMP = D.CODIGODOCEMP "
                     "join PROTOCOLODOCCAIXA C on C.CODIGOCAIXA = A.CODIGOCAIXA"),
      FFiltro, FDocumentos, [&](const TnClientDataSet &r) {
        FDocumentos.FieldByName(QStringLiteral("CODIGOCAIXA"))
            ->SetValue(r.FieldByName(QStringLiteral("CODIGOCAIXA"))->Value());
        FDocumentos.FieldByName(QStringLiteral("CODIGOENVELOPE"))
            ->SetValue(r.FieldByName(QStringLiteral("CODIGOENVELOPE"))->Value());
        FDocumentos.FieldByName(QStringLiteral("CODIGODOCEMP"))
            ->SetValue(r.FieldByName(QStringLiteral("CODIGODOCEMP"))->Value());
        const TnField *data = r.FieldByName(QStringLiteral("DATALCTOPRO"));
        // A null launch date is passed on as an invalid QDate rather than read with AsDate.
        FDocumentos.FieldByName(QStringLiteral("DataLancamento"))->SetAsDate(data->IsNull() ? QDate() : data->AsDate());
        FDocumentos.FieldByName(QStringLiteral("Descricao"))
            ->SetAsString(Texto(r.FieldByName(QStringLiteral("DESCRDOCEMP"))->AsString()));
      });
}

// Movements of the documents the filter selects, reached through the archive and box joins so the
// conditions on C and A apply.
void TmVoxDPConsultaDocumentosCaixa::CarregarMovimentos() {
  Carregar(
      QStringLiteral("select M.CODIGODOCEMP ,M.SEQDOCEMP ,M.OBSERVACAO ,M.TIPOLOCAL ,M.CODIGOUSUARIORESP "
                     ",M.CODIGOPROTOCOLO from PROTOCOLODOCMOVIMENTO M "
                     "join PROTOCOLODOCEMP D on D.CODIGODOCEMP = M.CODIGODOCEMP "
                     "join PROTOCOLODOCARQUIVO A on A.CODIGODOCEMP = M.CODIGODOCEMP "
                     "join PROTOCOLODOCCAIXA C on A.CODIGOCAIXA = C.CODIGOCAIXA"),
      FFiltro, FMovimentacao, [&](const TnClientDataSet &r) {
        FMovimentacao.FieldByName(QStringLiteral("CODIGODOCEMP"))
            ->SetValue(r.FieldByName(QStringLiteral("CODIGODOCEMP"))->Value());
        FMovimentacao.FieldByName(QStringLiteral("Seq"))->SetValue(r.FieldByName(QStringLiteral("SEQDOCEMP"))->Value());
        FMovimentacao.FieldByName(QStringLiteral("Observacao"))
            ->SetAsString(Texto(r.FieldByName(QStringLiteral("OBSERVACAO"))->AsString()));
        // The location type is stored as a number or null through Codigo, which the
        // Interno/Externo combobox maps to text.
        FMovimentacao.FieldByName(QStringLiteral("TipoLocal"))
            ->SetValue(Codigo(r.FieldByName(QStringLiteral("TIPOLOCAL"))));
        FMovimentacao.FieldByName(QStringLiteral("Responsavel"))
            ->SetAsString(r.FieldByName(QStringLiteral("CODIGOUSUARIORESP"))->AsString());
      });
}

// Protocol items of the selected documents, joined to the protocol for its observation, delivery
// form and nature.
void TmVoxDPConsultaDocumentosCaixa::CarregarProtocolos() {
  Carregar(
      QStringLiteral("select I.CODIGODOCEMP ,I.CODIGOPROTOCOLO ,I.DATALCTOPRO ,P.OBSERVACAO ,P.FORMAENTREGA "
                     ",P.NATUREZAPRO from PROTOCOLOITEM I "
                     "join PROTOCOLODOCEMP D on D.CODIGODOCEMP = I.CODIGODOCEMP "
                     "join PROTOCOLODOCARQUIVO A on A.CODIGODOCEMP = I.CODIGODOCEMP "
                     "join PROTOCOLODOCCAIXA C on A.CODIGOCAIXA = C.CODIGOCAIXA "
                     "join PROTOCOLO P on I.CODIGOPROTOCOLO = P.CODIGOPROTOCOLO"),
      FFiltro, FProtocolo, [&](const TnClientDataSet &r) {
        FProtocolo.FieldByName(QStringLiteral("CODIGODOCEMP"))
            ->SetValue(r.FieldByName(QStringLiteral("CODIGODOCEMP"))->Value());
        FProtocolo.FieldByName(QStringLiteral("CodigoProtocolo"))
            ->SetValue(r.FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->Value());
        const TnField *data = r.FieldByName(QStringLiteral("DATALCTOPRO"));
        FProtocolo.FieldByName(QStringLiteral("DataProtocolo"))->SetAsDate(data->IsNull() ? QDate() : data->AsDate());
        FProtocolo.FieldByName(QStringLiteral("Observacao"))
            ->SetAsString(Texto(r.FieldByName(QStringLiteral("OBSERVACAO"))->AsString()));
        // Both coded columns go through Codigo, so a blank code leaves the combobox field null.
        FProtocolo.FieldByName(QStringLiteral("FormaEntrega"))
            ->SetValue(Codigo(r.FieldByName(QStringLiteral("FORMAENTREGA"))));
        FProtocolo.FieldByName(QStringLiteral("Natureza"))
            ->SetValue(Codigo(r.FieldByName(QStringLiteral("NATUREZAPRO"))));
      });
}

namespace nUnidades {
// Registers the class under its name with TnDMPowerParamTab as its base; Inicializar and Finalizar
// below hand the unit's start and end to this record.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{nInfoClasse<TmVoxDPConsultaDocumentosCaixa>(
      QStringLiteral("TmVoxDPConsultaDocumentosCaixa"), QStringLiteral("TnDMPowerParamTab"))};
});
void mVoxDPConsultaDocumentosCaixa_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDPConsultaDocumentosCaixa_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
