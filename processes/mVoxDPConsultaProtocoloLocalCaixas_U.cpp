/*
 * Lists archive boxes from PROTOCOLODOCCAIXA. The constructor declares the panel, DataModuleCreate
 * the six-column in-memory grid, and ValidarDado copies the panel into trimmed texts and dates.
 * Executar empties the grid and calls CarregarDados. CarregarDados builds the where clause from
 * the dates and the four selections, keeps the whole statement in FSQLCarregado, and copies the
 * result into the grid ordered by box.
 */
#include "mVoxDPConsultaProtocoloLocalCaixas_U.h"

#include <memory>

#include "nAoSair_U.h"
#include "nClasseInfo_U.h"
#include "nClientDataSet_U.h"
#include "nCondicoesSQL_U.h"
#include "nSQLFuncoes_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

TmVoxDPConsultaProtocoloLocalCaixas::TmVoxDPConsultaProtocoloLocalCaixas() {
  TnpqPowerParam &params = npqPowerParam();
  // The competence period, with both ends optional; CarregarDados treats an invalid date as not
  // given.
  params.Adicionar({.Alias = QStringLiteral("pDataInicial"),
                    .Caption = QStringLiteral("Data Inicial"),
                    .Tipo = TnTipoParam::Data,
                    .Dicionario = QStringLiteral("DICDATA")});
  params.Adicionar({.Alias = QStringLiteral("pDataFinal"),
                    .Caption = QStringLiteral("Data Final"),
                    .Tipo = TnTipoParam::Data,
                    .Dicionario = QStringLiteral("DICDATA")});
  // A single location: unlike the selections below, it has no type and no multi-select.
  params.Adicionar({.Alias = QStringLiteral("pCodigoLocal"),
                    .Caption = QStringLiteral("Codigo Local"),
                    .Dicionario = QStringLiteral("CODIGOLOCAL")});
  params.Adicionar({.Alias = QStringLiteral("pCodigoCaixaPro"),
                    .Caption = QStringLiteral("Codigo Caixa"),
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOCAIXAPRO"),
                    .MultiSelecao = true});
  params.Adicionar({.Alias = QStringLiteral("pCodigoEmpresa"),
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOEMPRESA"),
                    .MultiSelecao = true});
  params.Adicionar({.Alias = QStringLiteral("pCodigoEstab"),
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOESTAB"),
                    .MultiSelecao = true});
}

TmVoxDPConsultaProtocoloLocalCaixas::~TmVoxDPConsultaProtocoloLocalCaixas() = default;

QList<TnMenuDecl> TmVoxDPConsultaProtocoloLocalCaixas::Menus() {
  TnMenuDecl menu;
  menu.Category = QStringLiteral("04 Consultas");
  menu.Caption = QStringLiteral("Consulta de Local de Caixas");
  menu.Index = 1;
  menu.Modulo = QStringLiteral("mVox");
  menu.CriarHTTP = true;
  return {menu};
}

void TmVoxDPConsultaProtocoloLocalCaixas::DataModuleCreate() {
  TnDMPowerParamGrid::DataModuleCreate();
  TnClientDataSet &dados = nClientDataSet();
  // No change log is kept, as the grid is only emptied and refilled.
  dados.SetnLogChanges(false);
  dados.AddFieldDef(QStringLiteral("CODIGOEMPRESA"), TnFieldType::SmallInt);
  dados.AddFieldDef(QStringLiteral("CODIGOESTAB"), TnFieldType::SmallInt);
  dados.AddFieldDef(QStringLiteral("CodigoLocal"), TnFieldType::Integer);
  dados.AddFieldDef(QStringLiteral("CodigoCaixa"), TnFieldType::Integer);
  dados.AddFieldDef(QStringLiteral("CompetInicial"), TnFieldType::Date);
  dados.AddFieldDef(QStringLiteral("CompetFinal"), TnFieldType::Date);
  dados.CreateDataSet();
  // A width of 0 keeps the field's default display width, as the two competence columns do.
  const struct {
    const char *campo;
    const char *rotulo;
    int largura;
  } colunas[] = {{"CODIGOEMPRESA", "Empresa", 4},
                 {"CODIGOESTAB", "Filial", 4},
                 {"CodigoLocal", "Local", 9},
                 {"CodigoCaixa", "Caixa", 9},
                 {"CompetInicial", "Competência Inicial", 0},
                 {"CompetFinal", "Competência Final", 0}};
  for (const auto &coluna : colunas) {
    TnField *campo = dados.FieldByName(QLatin1String(coluna.campo));
    campo->SetDisplayLabel(QString::fromUtf8(coluna.rotulo));
    if (coluna.largura > 0) campo->SetDisplayWidth(coluna.largura);
  }
}

void TmVoxDPConsultaProtocoloLocalCaixas::ValidarDado() {
  TnDMPowerParamGrid::ValidarDado();
  SetCodigoEmpresa(Param(QStringLiteral("pCodigoEmpresa")));
  SetCodigoEstab(Param(QStringLiteral("pCodigoEstab")));
  SetCodigoCaixa(Param(QStringLiteral("pCodigoCaixaPro")));
  // The location is read as text, like the selections, and trimmed by its setter.
  SetCodigoLocal(Param(QStringLiteral("pCodigoLocal")));
  SetDataInicial(ParamDataInformada(QStringLiteral("pDataInicial")));
  SetDataFinal(ParamDataInformada(QStringLiteral("pDataFinal")));
}

void TmVoxDPConsultaProtocoloLocalCaixas::Executar() {
  TnDMPowerParamGrid::Executar();
  TnClientDataSet &dados = nClientDataSet();
  // Only an open dataset is emptied; a closed one has no rows to clear.
  if (dados.Active()) dados.EmptyDataSet();
  CarregarDados();
}

void TmVoxDPConsultaProtocoloLocalCaixas::CarregarDados() {
  TnCondicoesSQL condicoes;
  // Example: the period 01/01/2026 to 31/12/2026 keeps a box with competences 01/03/2026 and
  // 01/09/2026, but not a box whose final competence is 01/01/2027.
  if (FDataInicial.isValid() && FDataFinal.isValid()) {
    condicoes.AdicionarPeriodo(QStringLiteral("C.COMPETINICIAL"), FDataInicial, FDataFinal);
    condicoes.AdicionarPeriodo(QStringLiteral("C.COMPETFINAL"), FDataInicial, FDataFinal);
  } else {
    // One end only: the period stays open at the other.
    condicoes.AdicionarPeriodo(QStringLiteral("C.COMPETINICIAL"), FDataInicial, QDate());
    condicoes.AdicionarPeriodo(QStringLiteral("C.COMPETFINAL"), QDate(), FDataFinal);
  }
  // The four selections are chained onto the same condition set as the periods, in the trimmed
  // text the panel gave.
  condicoes.AdicionarSelecao(QStringLiteral("C.CODIGOEMPRESA"), FCodigoEmpresa)
      .AdicionarSelecao(QStringLiteral("C.CODIGOESTAB"), FCodigoEstab)
      .AdicionarSelecao(QStringLiteral("C.CODIGOLOCAL"), FCodigoLocal)
      .AdicionarSelecao(QStringLiteral("C.CODIGOCAIXA"), FCodigoCaixa);
  // The statement is kept before it runs, so SQLCarregado shows it even when it fails. Where() is
  // joined to the alias C with no space of its own.
  FSQLCarregado = QStringLiteral(
                      "select C.CODIGOEMPRESA ,C.CODIGOESTAB ,C.CODIGOLOCAL ,C.CODIGOCAIXA ,C.COMPETINICIAL "
                      ",C.COMPETFINAL from PROTOCOLODOCCAIXA C") +
                  condicoes.Where() + QStringLiteral(" order by C.CODIGOCAIXA");

  TnClientDataSet &dados = nClientDataSet();
  // The guard frees the result even if the copy raises.
  std::unique_ptr<TnClientDataSet> resultado = ExecutarSQL(FSQLCarregado);
  TnAoSair liberar([&] { DestruirSQL(resultado); });
  CopyDataCDS(*resultado, dados, false);
  // The first box is current after loading.
  dados.First();
}

namespace nUnidades {
// Registers the class by name, with TnDMPowerParamGrid as its parent's name; the two functions
// below start and end that registration.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{nInfoClasse<TmVoxDPConsultaProtocoloLocalCaixas>(
      QStringLiteral("TmVoxDPConsultaProtocoloLocalCaixas"), QStringLiteral("TnDMPowerParamGrid"))};
});
void mVoxDPConsultaProtocoloLocalCaixas_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDPConsultaProtocoloLocalCaixas_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
