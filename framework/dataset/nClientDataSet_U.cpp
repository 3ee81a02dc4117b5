/*
 * Keeps an in-memory table cursor that can be filled from a SQL query or from field definitions.
 * The rows live in a TnLinhasDataSet that other cursors (clones) may share. Each cursor keeps its
 * own filtered, sorted or master-ranged view of slot numbers, its place in that view, and an edit
 * buffer for the row being inserted or edited. Post checks the fields and, for a provider-backed
 * dataset, writes the row to the database before changing the rows in memory and patching the view
 * in place. Observers, other cursors sharing the rows, and detail datasets are told after each
 * change; while controls are disabled, notices are folded into one that EnableControls sends.
 */
#include "nClientDataSet_U.h"

#include <QSqlField>
#include <QScopeGuard>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <optional>

#include "nCanonizador_U.h"
#include "nDMConexao_U.h"
#include "nDialetoSQL_U.h"
#include "nException_U.h"
#include "nFiltro_U.h"
#include "nLinhasDataSet_U.h"
#include "nProvedor_U.h"
#include "nSchema_U.h"

namespace {

// True in the two states where FBuffer holds the row being edited. Reads and writes of field
// values, posting and cancelling all branch on this.
bool EhEdicao(TnDataSetState estado) { return estado == TnDataSetState::Edit || estado == TnDataSetState::Insert; }

// Runs a handler only when one is assigned, so an event nobody set up costs one test.
void Disparar(const TnClientDataSet::TnEvento &evento, TnClientDataSet &dados) {
  if (evento) evento(dados);
}

// Splits a semicolon list and trims each part, dropping empty ones: "ID; ;NOME " gives
// ["ID","NOME"].
QStringList Nomes(const QString &campos) {
  QStringList nomes;
  for (const QString &parte : campos.split(u';', Qt::SkipEmptyParts)) {
    const QString nome = parte.trimmed();
    if (!nome.isEmpty()) nomes.append(nome);
  }
  return nomes;
}

// Field-name membership ignoring case, used for descending, case-insensitive and primary-key
// lists.
bool ContemNome(const QStringList &nomes, const QString &nome) { return nomes.contains(nome, Qt::CaseInsensitive); }

// Two nulls are equal and a null never equals a non-null; otherwise QVariant equality decides.
// Post uses this to find unchanged columns, and MestreMudou uses it to find an unchanged master
// key.
bool MesmoValor(const QVariant &a, const QVariant &b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a == b;
}

// These names mean no entry of FIndexDefs is used; PrepararOrdenacao then sorts by
// IndexFieldNames, or not at all when that is empty.
bool OrdemNatural(const QString &indice) {
  const QString nome = indice.trimmed();
  return nome.isEmpty() || nome.compare(QLatin1String("DEFAULT_ORDER"), Qt::CaseInsensitive) == 0 ||
         nome.compare(QLatin1String("CHANGEINDEX"), Qt::CaseInsensitive) == 0;
}

// Maps a schema column type to a field type. The return after the switch covers a value outside
// the listed cases.
TnFieldType TipoDaColuna(TnTipoColuna tipo) {
  switch (tipo) {
    case TnTipoColuna::SmallInt: return TnFieldType::SmallInt;
    case TnTipoColuna::Integer: return TnFieldType::Integer;
    case TnTipoColuna::BigInt: return TnFieldType::LargeInt;
    case TnTipoColuna::Numeric: return TnFieldType::FMTBcd;
    case TnTipoColuna::VarChar: return TnFieldType::String;
    case TnTipoColuna::Char: return TnFieldType::FixedChar;
    case TnTipoColuna::Memo: return TnFieldType::Memo;
    case TnTipoColuna::Date: return TnFieldType::Date;
    case TnTipoColuna::Timestamp: return TnFieldType::DateTime;
  }
  return TnFieldType::String;
}

// The type of a result column whose driver reported only "text" (SQLite
// reports dates and decimals so): dates and date-times are recognised by the
// canonical text of every non-null value.
TnFieldType TipoPelosValores(const TnLoteLinhas &linhas, int coluna) {
  // True when every character in the half-open range [de, ate) is a digit; an empty range gives
  // true.
  auto digitos = [](const QString &t, qsizetype de, qsizetype ate) {
    for (qsizetype i = de; i < ate; ++i)
      if (!t[i].isDigit()) return false;
    return true;
  };
  // Exactly ten characters: four digits, a dash, two digits, a dash, two digits.
  auto ehData = [&](const QString &t) {
    return t.size() == 10 && t[4] == u'-' && t[7] == u'-' && digitos(t, 0, 4) && digitos(t, 5, 7) &&
           digitos(t, 8, 10);
  };
  // A date followed by a space or 'T' and then hours and minutes as HH:MM. Anything after the
  // minutes is not checked.
  auto ehDataHora = [&](const QString &t) {
    return t.size() >= 16 && ehData(t.left(10)) && (t[10] == u' ' || t[10] == u'T') && digitos(t, 11, 13) &&
           t[13] == u':' && digitos(t, 14, 16);
  };
  // A plain date also counts as a date-time, so a column mixing dates and date-times becomes
  // DateTime, and one holding only dates becomes Date. The loop stops as soon as neither can still
  // hold.
  bool algum = false;
  bool todasDatas = true;
  bool todasDatasHoras = true;
  for (int i = 0; i < linhas.Quantidade(); ++i) {
    const QVariant &v = linhas.Linha(i)[coluna];
    if (v.isNull()) continue;
    const QString t = v.toString();
    algum = true;
    const bool soData = ehData(t);
    if (!soData) todasDatas = false;
    if (!soData && !ehDataHora(t)) todasDatasHoras = false;
    if (!todasDatas && !todasDatasHoras) break;
  }
  // A column with no rows, or only nulls, gives no evidence and stays text.
  if (!algum) return TnFieldType::String;
  if (todasDatas) return TnFieldType::Date;
  if (todasDatasHoras) return TnFieldType::DateTime;
  return TnFieldType::String;
}

// The definition of a result column: from the table being read when it
// declares the column, else from the schema's name or the driver's type.
// False when only the values can tell (a text column that may hold dates).
bool DefinicaoDaColuna(const QSqlField &campo, const TnTabelaDef *tabela, TnFieldDef &def) {
  // PostgreSQL folds unquoted names to lower case; both engines give the
  // same names this way.
  def.Name = campo.name().toUpper();
  // A column the table declares wins. Only text columns take a size, and only numeric ones take
  // precision and scale. A primary-key column is required even if not declared required.
  if (const TnColunaDef *declarada = tabela ? tabela->Coluna(def.Name) : nullptr) {
    def.DataType = TipoDaColuna(declarada->Tipo);
    if (declarada->Tipo == TnTipoColuna::VarChar || declarada->Tipo == TnTipoColuna::Char) def.Size = declarada->Tamanho;
    if (declarada->Tipo == TnTipoColuna::Numeric) {
      def.Precision = declarada->Tamanho;
      def.Scale = declarada->Escala;
    }
    // Example: with a key of "ID" and a column ID not declared required, Required is still true.
    def.Required = declarada->Obrigatoria || ContemNome(tabela->ChavePrimaria, def.Name);
    return true;
  }
  // Next, a type the schema gives for this column name alone, for results not read from a declared
  // table (joins, views, raw queries).
  if (const auto tipo = TnSchema::TipoColuna(def.Name)) {
    def.DataType = TipoDaColuna(*tipo);
    // Scale comes from any table declaring the column. Text results keep no
    // size: unions and aliases may be longer than any one column.
    if (def.DataType == TnFieldType::FMTBcd) {
      for (const TnTabelaDef &t : TnSchema::Tabelas()) {
        if (const TnColunaDef *c = t.Coluna(def.Name)) {
          def.Precision = c->Tamanho;
          def.Scale = c->Escala;
          break;
        }
      }
    }
    return true;
  }
  // Last, the driver's own type. Floating values become FMTBcd, like declared numerics. Any other
  // type falls to text and returns false, so the caller judges the column by its values.
  switch (campo.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
      def.DataType = TnFieldType::Integer;
      return true;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      def.DataType = TnFieldType::LargeInt;
      return true;
    case QMetaType::Double:
    case QMetaType::Float:
      def.DataType = TnFieldType::FMTBcd;
      return true;
    case QMetaType::QDate:
      def.DataType = TnFieldType::Date;
      return true;
    case QMetaType::QDateTime:
      def.DataType = TnFieldType::DateTime;
      return true;
    case QMetaType::Bool:
      def.DataType = TnFieldType::Boolean;
      return true;
    default:
      def.DataType = TnFieldType::String;
      return false;
  }
}

// Every row of an executed query, `largura` values wide, made canonical as
// they are read when a canonizador is given.
TnLoteLinhas LerLinhas(QSqlQuery &query, int colunas, int largura, TnCanonizador *canonizador) {
  // Rows are as wide as the larger of the query's columns and the field count, so fields beyond
  // the query (added lookups, calculated ones) have a place. The driver's reported row count is
  // passed to the batch as well.
  TnLoteLinhas linhas(std::max(colunas, largura), query.size());
  while (query.next()) {
    QVariant *valores = linhas.NovaLinha();
    // Only the query's own columns are filled here; any wider places are left to the canonizador
    // or to later writes.
    for (int i = 0; i < colunas; ++i) valores[i] = query.value(i);
    // The canonizador, when given, brings each row's values to its fields' canonical form while
    // the row is still being read.
    if (canonizador) canonizador->Linha(valores);
  }
  linhas.Ajustar();
  return linhas;
}

}  // namespace

// Works on a copy of the list, because an observer may remove itself or others while being told.
// Before each call it checks that the observer is still registered, so a removed observer is not
// called.
template <class F>
void TnClientDataSet::Avisar(F &&aviso) {
  if (FObservadores.empty()) return;
  // An observer may remove itself (or others) while being told.
  const std::vector<TnObservadorDataSet *> observadores = FObservadores;
  for (TnObservadorDataSet *observador : observadores)
    if (std::find(FObservadores.begin(), FObservadores.end(), observador) != FObservadores.end()) aviso(*observador);
}

// While controls are disabled, the notice is dropped and only the fact that something changed is
// kept. EnableControls then sends one reset in place of all the dropped notices.
template <class F>
void TnClientDataSet::Notificar(F &&aviso) {
  if (FControlesDesabilitados > 0) {
    FMudouDesabilitado = true;
    return;
  }
  Avisar(std::forward<F>(aviso));
}

// ---------------------------------------------------------------------------
// Structure

TnClientDataSet::TnClientDataSet() : FProvedor(std::make_unique<TnProvedor>()) {}

// Each observer is popped before it is told, so one that calls RemoverObservador from
// DataSetDestruido does not find itself still listed.
TnClientDataSet::~TnClientDataSet() {
  // Views still drawing this dataset drop it now; each is told once, even
  // if one of them lets another go while being told.
  while (!FObservadores.empty()) {
    TnObservadorDataSet *observador = FObservadores.back();
    FObservadores.pop_back();
    observador->DataSetDestruido();
  }
  // Leaves the master's list of details, so the master never reaches a destroyed detail.
  if (FMestre) {
    auto &irmaos = FMestre->FDetalhes;
    irmaos.erase(std::remove(irmaos.begin(), irmaos.end(), this), irmaos.end());
  }
  // Orphaned details lose their range and field mapping, and their views are marked stale, so they
  // show all their rows from then on.
  for (TnClientDataSet *detalhe : FDetalhes) {
    detalhe->FMestre = nullptr;
    detalhe->FFaixaAtiva = false;
    detalhe->FCamposDetalhe.clear();
    detalhe->InvalidarVisao();
  }
  // Unregisters from the shared rows last; the rows themselves stay alive for other cursors still
  // holding them.
  SoltarLinhas();
}

// Only records a definition. Fields are built from these definitions by CriarCampos when the
// dataset opens or is created.
void TnClientDataSet::AddFieldDef(const QString &name, TnFieldType type, int size, bool required, int precision,
                                  int scale) {
  FFieldDefs.append(TnFieldDef{name, type, size, precision, scale, required});
}

std::unique_ptr<TnField> TnClientDataSet::CriarCampo(const TnFieldDef &def) { return TnField::Criar(this, def); }

// The kept canonizador is bound to the current field objects, so any change to the fields drops it
// first.
void TnClientDataSet::CriarCampos() {
  FLeituraQuery.reset();
  // Fields that already match the definitions stay, with what was set on them
  // (labels, events, the dictionary's settings) and the pointers callers keep.
  bool manter = !FFields.empty() && FFields.size() >= static_cast<size_t>(FFieldDefs.size());
  for (size_t i = 0; manter && i < FFields.size(); ++i) {
    if (i < static_cast<size_t>(FFieldDefs.size())) {
      const TnFieldDef &def = FFieldDefs.at(static_cast<qsizetype>(i));
      manter = FFields[i]->FieldName().compare(def.Name, Qt::CaseInsensitive) == 0 &&
               FFields[i]->DataType() == def.DataType;
    } else {
      manter = FFields[i]->Calculado();  // lookup fields added after creation
    }
  }
  if (!manter) {
    FFields.clear();
    for (const TnFieldDef &def : FFieldDefs) {
      auto campo = CriarCampo(def);
      // Rebuilt fields take their place in the definitions as their index, which is the column
      // they read in each row.
      campo->SetIndex(static_cast<int>(FFields.size()));
      FFields.push_back(std::move(campo));
    }
  }
  CamposMudaram();
}

// The counter is shared by every dataset in the process, so a field-version number is never
// reused, even by another dataset. The name index and every field mapping are then rebuilt against
// the new fields.
void TnClientDataSet::CamposMudaram() {
  static std::atomic<quint64> versoes{0};
  FVersaoCampos = ++versoes;
  IndexarNomes();
  for (auto &[tipo, mapeamento] : FMapeamentos) mapeamento.Religar(*this);
}

// Keys are trimmed and in upper case. When two fields share a name, the first one wins, and it is
// the one FindField returns.
void TnClientDataSet::IndexarNomes() {
  FIndicePorNome.clear();
  for (size_t i = 0; i < FFields.size(); ++i) {
    const QString chave = FFields[i]->FieldName().trimmed().toUpper();
    if (!FIndicePorNome.contains(chave)) FIndicePorNome.insert(chave, static_cast<int>(i));
  }
}

// New rows start empty, as wide as the fields, with the current log setting, and list this cursor
// among their cursors. The address of their version counter is kept, so staleness can be checked
// without going through FLinhas.
void TnClientDataSet::NovasLinhas() {
  SoltarLinhas();
  FLinhas = std::make_shared<TnLinhasDataSet>();
  FLinhas->SetLogAtivo(FLogChanges);
  FLinhas->SetLargura(FieldCount());
  FLinhas->Cursores.push_back(this);
  FVersaoLinhas = FLinhas->EnderecoVersao();
}

// Clears the cached current values first, so no field reads values of rows this cursor no longer
// holds.
void TnClientDataSet::SoltarLinhas() {
  FValoresAtuais = {};
  FSlotValores = -1;
  FVersaoLinhas = nullptr;
  if (!FLinhas) return;
  auto &cursores = FLinhas->Cursores;
  cursores.erase(std::remove(cursores.begin(), cursores.end(), this), cursores.end());
  FLinhas.reset();
}

// The fast path needs the canonizador from the last load, which CriarCampos and AdicionarCampo
// drop when the fields change, and no more query columns than fields. It keeps fields, definitions
// and conversions as they are.
void TnClientDataSet::Carregar(QSqlQuery &query, const TnTabelaDef *tabela, bool mesmaInstrucao) {
  if (mesmaInstrucao && FLeituraQuery && FColunasQuery <= FieldCount()) {
    // The same select again: same columns, same fields, same conversions.
    TnLoteLinhas linhas = LerLinhas(query, FColunasQuery, FieldCount(), FLeituraQuery.get());
    NovasLinhas();
    FLinhas->Carregar(std::move(linhas));
    FState = TnDataSetState::Browse;
    return;
  }
  // The slow path defines every column again. Columns that only their values can type are noted by
  // index.
  const QSqlRecord registro = query.record();
  const int colunas = registro.count();
  QList<TnFieldDef> defs;
  QVector<int> pelosValores;
  for (int i = 0; i < colunas; ++i) {
    TnFieldDef def;
    if (!DefinicaoDaColuna(registro.field(i), tabela, def)) pelosValores.append(i);
    defs.append(def);
  }
  TnLoteLinhas linhas;
  // A fresh canonizador is built for the new fields and kept for the fast path of the next load of
  // the same statement.
  if (pelosValores.isEmpty()) {
    // The usual case: every type is known before the rows come.
    FFieldDefs = defs;
    CriarCampos();
    auto canonizador = std::make_unique<TnCanonizador>(FFields, colunas);
    linhas = LerLinhas(query, colunas, FieldCount(), canonizador.get());
    FLeituraQuery = std::move(canonizador);
    FColunasQuery = colunas;
  } else {
    // When some type is unknown, the rows are read raw and only as wide as the query, the types
    // are guessed from them, and only then are the fields built. No canonizador is kept, so the
    // next load takes this path again.
    linhas = LerLinhas(query, colunas, 0, nullptr);
    for (const int i : pelosValores) defs[i].DataType = TipoPelosValores(linhas, i);
    FFieldDefs = defs;
    CriarCampos();
    TnCanonizador canonizador(FFields, colunas);
    // The rows widen to every field as they are loaded.
    for (int i = 0; i < linhas.Quantidade(); ++i) canonizador.Linha(linhas.Linha(i));
  }
  NovasLinhas();
  FLinhas->Carregar(std::move(linhas));
  FState = TnDataSetState::Browse;
}

// Building the filter, index or master range can throw: an invalid expression, an unknown index
// field, or master and detail lists that don't match. Closing then keeps the dataset from staying
// open with half its state built.
void TnClientDataSet::DepoisDeAbrir() {
  try {
    PrepararFiltro();
    PrepararOrdenacao();
    PrepararFaixa();
  } catch (...) {
    Close();
    throw;
  }
  // The view is rebuilt from scratch and the cursor goes to the first row before observers and
  // details hear of the open.
  InvalidarVisao();
  Sincronizar();
  Posicionar(0);
  NotificarReinicio();
  if (!ControlsDisabled()) SeguirDetalhes();
}

// Always an empty in-memory table: not provider-backed, so Post never touches the database. Any
// dataset already open is closed first.
void TnClientDataSet::CreateDataSet() {
  if (FFieldDefs.isEmpty()) throw Exception(QStringLiteral("O conjunto de dados não tem campos definidos."));
  Close();
  Disparar(BeforeOpen, *this);
  CriarCampos();
  NovasLinhas();
  FEhProvedor = false;
  FState = TnDataSetState::Browse;
  DepoisDeAbrir();
  Disparar(AfterOpen, *this);
}

// Loads rows from a query the caller already ran. With no table definition, types come from the
// schema, the driver or the values.
void TnClientDataSet::CarregarDaQuery(QSqlQuery &query, bool mesmaInstrucao) {
  Close();
  Disparar(BeforeOpen, *this);
  Carregar(query, nullptr, mesmaInstrucao);
  FEhProvedor = false;
  DepoisDeAbrir();
  Disparar(AfterOpen, *this);
}

// Opening an open dataset does nothing. With a command text, the provider runs the query and its
// table definition supplies declared types. Otherwise the field definitions give an empty table,
// and their absence throws after BeforeOpen has already fired.
void TnClientDataSet::Open() {
  if (Active()) return;
  Disparar(BeforeOpen, *this);
  if (!FProvedor->CommandText().trimmed().isEmpty()) {
    QSqlQuery query = FProvedor->Abrir();
    Carregar(query, FProvedor->DefinicaoTabela());
    FEhProvedor = true;
  } else {
    if (FFieldDefs.isEmpty()) throw Exception(QStringLiteral("O conjunto de dados não tem campos definidos."));
    CriarCampos();
    NovasLinhas();
    FEhProvedor = false;
    FState = TnDataSetState::Browse;
  }
  DepoisDeAbrir();
  Disparar(AfterOpen, *this);
}

// Nothing to do when already inactive with no rows. A pending edit is dropped without Cancel or
// its events, and the filter and view go. The ordering is rebuilt by PrepararOrdenacao at the next
// open.
void TnClientDataSet::Close() {
  if (FState == TnDataSetState::Inactive && !FLinhas) return;
  FBuffer.clear();
  FModificado = false;
  FState = TnDataSetState::Inactive;
  SoltarLinhas();
  LimparVisao();
  FUsaVisao = false;
  FVersaoVisao = 0;
  FPos = FSlot = -1;
  FEof = FBof = true;
  FFiltro.reset();
  NotificarReinicio();
  // Details are told, so their range yields no rows while this master is closed.
  if (!ControlsDisabled()) SeguirDetalhes();
}

// Null when no field has the name; the lookup ignores case and surrounding spaces.
TnField *TnClientDataSet::FindField(const QString &name) const {
  const int i = IndexOfField(name);
  return i < 0 ? nullptr : FFields[static_cast<size_t>(i)].get();
}

// -1 when absent. Goes through FIndicePorNome, so it sees the fields as of the last CamposMudaram.
int TnClientDataSet::IndexOfField(const QString &name) const {
  return FIndicePorNome.value(name.trimmed().toUpper(), -1);
}

// Like FindField, but an unknown name throws with the name in the message.
TnField *TnClientDataSet::FieldByName(const QString &name) const {
  TnField *campo = FindField(name);
  if (!campo) throw Exception(QStringLiteral("Campo '%1' não encontrado.").arg(name));
  return campo;
}

// The field goes last, with the old field count as its index. The rows and any edit buffer are
// widened so that index can be read and written at once.
TnField *TnClientDataSet::AdicionarCampo(std::unique_ptr<TnField> campo) {
  // The kept canonizador knows the old fields only, so the next load of the same statement takes
  // the slow path.
  FLeituraQuery.reset();
  campo->SetIndex(FieldCount());
  TnField *bruto = campo.get();
  FFields.push_back(std::move(campo));
  if (FLinhas && FLinhas->Largura() < FieldCount()) FLinhas->SetLargura(FieldCount());
  if (EhEdicao(FState) && FBuffer.size() < FieldCount()) FBuffer.resize(FieldCount());
  CamposMudaram();
  return bruto;
}

// ---------------------------------------------------------------------------
// The view

const std::vector<int> &TnClientDataSet::Visao() const {
  static const std::vector<int> vazia;
  if (!FLinhas) return vazia;
  Sincronizar();
  return FUsaVisao ? *FVisao : FLinhas->Ordem();
}

// Rebuilds the view and records the rows' version it now matches, then places the cursor again.
// Example: on position 5 of six rows, if that row is deleted the view has five, posicao 5 reaches
// the end, Eof is set and FPos clamps to 4.
void TnClientDataSet::RefazerSincronia() const {
  ReconstruirVisao();
  FVersaoVisao = FLinhas->Versao();
  const std::vector<int> &visao = FUsaVisao ? *FVisao : FLinhas->Ordem();
  const int total = static_cast<int>(visao.size());
  // The current row stays current wherever it went; a row that is gone
  // leaves the cursor at the same position.
  // A row the filter or range now leaves out is in no place of the view: no
  // search through it.
  const bool naVisao = FSlot >= 0 && FLinhas->Viva(FSlot) &&
                       (!FUsaVisao || !(FFiltro || FFaixaAtiva) || Passa(FLinhas->Valores(FSlot)));
  // The row is searched for only when it can be in the view: alive and, under a filter or range,
  // passing it.
  int posicao = naVisao ? PosicaoDoSlot(FSlot) : -1;
  const bool achou = posicao >= 0;
  if (!achou) posicao = FPos;
  if (total == 0) {
    FPos = FSlot = -1;
    FEof = FBof = true;
    return;
  }
  if (posicao >= total) FEof = true;
  FPos = std::clamp(posicao, 0, total - 1);
  FSlot = visao[static_cast<size_t>(FPos)];
  // A row found again keeps Eof or Bof only while it still stands at that end of the view.
  if (FEof && FPos != total - 1) FEof = false;
  if (FBof && FPos != 0) FBof = false;
  // The row was lost but its old position is still inside the view: the cursor is now on another
  // row, at neither end.
  if (!achou && posicao < total) FEof = FBof = false;
}

void TnClientDataSet::ReconstruirVisao() const {
  // A view of its own is needed only for a filter, an index or a master range; otherwise the rows'
  // natural order serves directly.
  FUsaVisao = FFiltro != nullptr || !FOrdenacao.Vazia() || FFaixaAtiva;
  LimparVisao();
  if (!FUsaVisao) {
    // The capacity stays for the next filter or index: no allocation then.
    return;
  }
  const std::vector<int> &ordem = FLinhas->Ordem();
  std::vector<int> &visao = *FVisao;
  visao.reserve(ordem.size());
  // A filter alone selects in bulk. A filter with a range, or a range alone, tests each row with
  // Passa. An index alone copies the order and then sorts it.
  if (FFiltro && !FFaixaAtiva) {
    FFiltro->Selecionar(ordem, *FLinhas, visao);
  } else if (FFiltro || FFaixaAtiva) {
    for (const int slot : ordem)
      if (Passa(FLinhas->Valores(slot))) visao.push_back(slot);
  } else {
    visao = ordem;
  }
  if (!FOrdenacao.Vazia()) FOrdenacao.Ordenar(visao, *FLinhas);
}

// Under a range, every detail field must equal its master value for its field's type. A null on
// either side matches nothing, so a master with no row, or a value no detail field can hold, shows
// no details.
bool TnClientDataSet::Passa(TnValoresLinha linha) const {
  if (FFaixaAtiva) {
    for (qsizetype i = 0; i < FCamposDetalhe.size(); ++i) {
      const int campo = FCamposDetalhe[i];
      const QVariant &valor = linha.at(campo);
      const QVariant &mestre = FValoresMestre.at(i);
      if (valor.isNull() || mestre.isNull()) return false;
      if (nCompararValores(valor, mestre, FFields[static_cast<size_t>(campo)]->DataType()) != 0) return false;
    }
  }
  return !FFiltro || FFiltro->Avaliar(linha);
}

// A filter is built only when Filtered is on, the text is not blank and there are fields. Names in
// the expression resolve through FindField, and an expression that comes out empty leaves no
// filter and so needs no view.
void TnClientDataSet::PrepararFiltro() {
  FFiltro.reset();
  if (!FFiltered || FFilter.trimmed().isEmpty() || FFields.empty()) return;
  auto filtro = std::make_unique<TnFiltro>(
      FFilter, [this](const QString &nome) { return FindField(nome); }, FFiltroSemCaixa);
  if (!filtro->Vazio()) FFiltro = std::move(filtro);
}

// One key per listed field, and an unknown name throws. Descending or case-insensitive applies to
// all keys or just to the names listed. Example: campos "NOME;DATA" with descendentes "DATA" sorts
// NOME ascending, then DATA descending.
TnOrdenacao TnClientDataSet::MontarOrdenacao(const QString &campos, const QString &descendentes,
                                             bool todosDescendentes, const QString &semCaixa,
                                             bool todosSemCaixa) const {
  const QStringList desc = Nomes(descendentes);
  const QStringList caixa = Nomes(semCaixa);
  QVector<TnChaveOrdem> chaves;
  for (const QString &nome : Nomes(campos)) {
    const int indice = IndexOfField(nome);
    if (indice < 0) throw Exception(QStringLiteral("Campo '%1' do índice não encontrado.").arg(nome));
    TnChaveOrdem chave;
    chave.Campo = indice;
    chave.Tipo = FFields[static_cast<size_t>(indice)]->DataType();
    chave.Descendente = todosDescendentes || ContemNome(desc, nome);
    chave.SemCaixa = todosSemCaixa || ContemNome(caixa, nome);
    chaves.append(chave);
  }
  return TnOrdenacao(chaves);
}

// A named index takes its fields and options from FIndexDefs. A natural-order name falls back to
// IndexFieldNames, and an empty one gives an empty ordering, meaning no sort.
void TnClientDataSet::PrepararOrdenacao() {
  if (!OrdemNatural(FIndexName)) {
    const TnIndexDef &def = FIndexDefs.Find(FIndexName);
    FOrdenacao = MontarOrdenacao(def.Fields, def.DescFields, def.Options.testFlag(TnOpcaoIndice::Descendente),
                                 def.CaseInsFields, def.Options.testFlag(TnOpcaoIndice::SemDiferenciarCaixa));
  } else {
    FOrdenacao = MontarOrdenacao(FIndexFieldNames, QString(), false, QString(), false);
  }
}

// The fields of a semicolon list, in list order. An unknown name throws.
QVector<int> TnClientDataSet::IndicesDosCampos(const QString &campos) const {
  QVector<int> indices;
  for (const QString &nome : Nomes(campos)) {
    const int indice = IndexOfField(nome);
    if (indice < 0) throw Exception(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
    indices.append(indice);
  }
  return indices;
}

// The range starts off, so a throw leaves none half-set. The detail list must be non-empty and as
// long as the master list; the master names themselves are resolved in ValoresDoMestre, which
// throws on one it can't find.
void TnClientDataSet::PrepararFaixa() {
  FFaixaAtiva = false;
  FCamposDetalhe.clear();
  FValoresMestre.clear();
  if (!FMestre) return;
  const QVector<int> detalhe = IndicesDosCampos(FDetailFields);
  if (detalhe.isEmpty() || detalhe.size() != Nomes(FMasterFields).size())
    throw Exception(QStringLiteral("Os campos do mestre (%1) e do detalhe (%2) não correspondem.")
                        .arg(FMasterFields, FDetailFields));
  FCamposDetalhe = detalhe;
  FValoresMestre = ValoresDoMestre();
  FFaixaAtiva = true;
}

// With no master row every value stays null, so Passa lets no detail through. A master that is
// inserting into an empty table still supplies the values in its buffer.
QVariantList TnClientDataSet::ValoresDoMestre() const {
  QVariantList valores;
  const QStringList nomes = Nomes(FMasterFields);
  const bool semLinha = !FMestre || !FMestre->Active() ||
                        (!EhEdicao(FMestre->State()) && FMestre->RecordCount() == 0);
  for (qsizetype i = 0; i < nomes.size() && i < FCamposDetalhe.size(); ++i) {
    QVariant valor;
    if (!semLinha) {
      const int indice = FMestre->IndexOfField(nomes.at(i));
      if (indice < 0) throw Exception(QStringLiteral("Campo '%1' não encontrado no mestre.").arg(nomes.at(i)));
      valor = FMestre->ValorCampo(indice);
      try {
        // Each master value is converted to its detail field's type, so Passa compares like with
        // like.
        valor = FFields[static_cast<size_t>(FCamposDetalhe[i])]->Converter(valor);
      } catch (const Exception &) {
        valor = QVariant();  // a master value no detail row can hold matches none
      }
    }
    valores.append(valor);
  }
  return valores;
}

// The result is a place in the view, counted as if the row at `excluir` were already removed.
// Example: keys [1,3,5,7], the row at 1 (key 3) becomes 6: the left part [1] holds no greater key,
// the right part [5,7] stops at index 3, and 3-1=2 is returned; removing and inserting there gives
// [1,5,6,7].
int TnClientDataSet::PosicaoPorChave(TnValoresLinha valores, int excluir) const {
  // After every row whose key is not greater (the upper bound), in the view
  // without the row at `excluir`.
  const TnLinhasDataSet &linhas = *FLinhas;
  auto naoMaior = [&](int slot) { return FOrdenacao.Comparar(linhas.Valores(slot), valores) <= 0; };
  const std::vector<int> &visao = *FVisao;
  if (excluir < 0) {
    // Rows added in the index's order (a detail's items, proposal after
    // proposal) go after the last one: one comparison, no search.
    if (visao.empty() || naoMaior(visao.back())) return static_cast<int>(visao.size());
    return static_cast<int>(std::partition_point(visao.begin(), visao.end(), naoMaior) - visao.begin());
  }
  // The view without the excluded row is still sorted, so each half can be searched on its own.
  const auto meio = visao.begin() + excluir;
  const auto antes = std::partition_point(visao.begin(), meio, naoMaior);
  if (antes != meio) return static_cast<int>(antes - visao.begin());
  const auto depois = std::partition_point(meio + 1, visao.end(), naoMaior);
  return static_cast<int>(depois - visao.begin()) - 1;
}

// The current row and its neighbours are checked before the linear search; -1 means the slot is
// not in this view.
int TnClientDataSet::PosicaoDoSlot(int slot) const {
  const std::vector<int> &visao = FUsaVisao ? *FVisao : FLinhas->Ordem();
  // A walk over bookmarks taken in view order finds each one beside the
  // row before it: no search, however long the list.
  const int total = static_cast<int>(visao.size());
  for (const int perto : {FPos, FPos + 1, FPos - 1})
    if (perto >= 0 && perto < total && visao[static_cast<size_t>(perto)] == slot) return perto;
  const auto it = std::find(visao.begin(), visao.end(), slot);
  return it == visao.end() ? -1 : static_cast<int>(it - visao.begin());
}

// Reads by place in the view, not by slot. A place outside the view throws.
TnValoresLinha TnClientDataSet::Linha(int posicao) const {
  const std::vector<int> &visao = Visao();
  if (posicao < 0 || posicao >= static_cast<int>(visao.size()))
    throw Exception(QStringLiteral("Linha %1 inexistente no conjunto de dados.").arg(posicao));
  return FLinhas->Valores(visao[static_cast<size_t>(posicao)]);
}

// Only an active, filtered dataset applies the text at once, and then the cursor goes to the first
// row. Otherwise the text is kept until the next open or SetFiltered.
void TnClientDataSet::SetFilter(const QString &filtro) {
  if (Active() && FFiltered) {
    // Parsed first: an invalid filter changes nothing.
    std::unique_ptr<TnFiltro> novo;
    if (!filtro.trimmed().isEmpty())
      novo = std::make_unique<TnFiltro>(filtro, [this](const QString &nome) { return FindField(nome); }, FFiltroSemCaixa);
    // A pending edit is posted or dropped only after the new text has parsed.
    ChecarModoNavegacao();
    FFilter = filtro;
    FFiltro = novo && !novo->Vazio() ? std::move(novo) : nullptr;
    RefazerVisao();
    First();
    return;
  }
  FFilter = filtro;
}

// On a closed dataset only the flag changes. On an open one, an expression that fails to parse
// puts the flag back and rethrows.
void TnClientDataSet::SetFiltered(bool filtrado) {
  if (filtrado == FFiltered) return;
  if (!Active()) {
    FFiltered = filtrado;
    return;
  }
  ChecarModoNavegacao();
  const bool antes = FFiltered;
  FFiltered = filtrado;
  try {
    PrepararFiltro();
  } catch (...) {
    FFiltered = antes;
    throw;
  }
  RefazerVisao();
  First();
}

// The flag is kept in any case. The filter is rebuilt with the new case rule only while it is in
// effect.
void TnClientDataSet::SetFilterCaseInsensitive(bool semCaixa) {
  if (semCaixa == FFiltroSemCaixa) return;
  FFiltroSemCaixa = semCaixa;
  if (!Active() || !FFiltered) return;
  ChecarModoNavegacao();
  PrepararFiltro();
  RefazerVisao();
  First();
}

// IndexFieldNames and IndexName exclude each other: setting one clears the other.
void TnClientDataSet::SetIndexFieldNames(const QString &campos) {
  if (!Active()) {
    FIndexFieldNames = campos;
    FIndexName.clear();
    return;
  }
  // The ordering is built before the pending edit is settled, so an unknown field throws and
  // leaves the dataset unchanged.
  if (campos == FIndexFieldNames && FIndexName.isEmpty()) return;
  TnOrdenacao ordenacao = MontarOrdenacao(campos, QString(), false, QString(), false);
  ChecarModoNavegacao();
  FIndexFieldNames = campos;
  FIndexName.clear();
  FOrdenacao = std::move(ordenacao);
  RefazerVisao();
}

// The name, the field list and the ordering are all put back when the index can't be built or the
// pending edit fails to post.
void TnClientDataSet::SetIndexName(const QString &nome) {
  if (!Active()) {
    FIndexName = nome;
    FIndexFieldNames.clear();
    return;
  }
  const QString antes = FIndexName;
  const QString camposAntes = FIndexFieldNames;
  FIndexName = nome;
  FIndexFieldNames.clear();
  TnOrdenacao anterior = FOrdenacao;
  try {
    PrepararOrdenacao();
    ChecarModoNavegacao();
  } catch (...) {
    FIndexName = antes;
    FIndexFieldNames = camposAntes;
    FOrdenacao = anterior;
    throw;
  }
  RefazerVisao();
}

// Needs an index. Values are converted to the key fields' types; values beyond the key count are
// ignored. A value a key can't hold means no match rather than an error.
bool TnClientDataSet::FindKey(const QVariantList &valores) {
  ChecarAtivo();
  if (FOrdenacao.Vazia())
    throw Exception(QStringLiteral("Não há índice para a busca: informe IndexFieldNames ou IndexName."));
  ChecarModoNavegacao();
  QVariantList chave;
  try {
    for (qsizetype i = 0; i < valores.size() && i < FOrdenacao.Tamanho(); ++i)
      chave.append(FFields[static_cast<size_t>(FOrdenacao.Chaves().at(i).Campo)]->Converter(valores.at(i)));
  } catch (const Exception &) {
    return false;  // a value the key field cannot hold is in no row
  }
  const std::vector<int> &visao = Visao();
  const TnLinhasDataSet &linhas = *FLinhas;
  // A lower bound over the sorted view: the first row whose key is not less. It is taken only when
  // its key is equal.
  const auto it = std::partition_point(visao.begin(), visao.end(), [&](int slot) {
    return FOrdenacao.CompararComValores(linhas.Valores(slot), chave) < 0;
  });
  if (it == visao.end() || FOrdenacao.CompararComValores(linhas.Valores(*it), chave) != 0) return false;
  Mover(static_cast<int>(it - visao.begin()));
  return true;
}

// Unlike FindKey, a value a key can't hold throws here. The cursor goes to the first row whose key
// is not less, to the last row when every key is less, and nowhere when the view is empty.
void TnClientDataSet::FindNearest(const QVariantList &valores) {
  ChecarAtivo();
  if (FOrdenacao.Vazia())
    throw Exception(QStringLiteral("Não há índice para a busca: informe IndexFieldNames ou IndexName."));
  ChecarModoNavegacao();
  QVariantList chave;
  for (qsizetype i = 0; i < valores.size() && i < FOrdenacao.Tamanho(); ++i)
    chave.append(FFields[static_cast<size_t>(FOrdenacao.Chaves().at(i).Campo)]->Converter(valores.at(i)));
  const std::vector<int> &visao = Visao();
  const TnLinhasDataSet &linhas = *FLinhas;
  const auto it = std::partition_point(visao.begin(), visao.end(), [&](int slot) {
    return FOrdenacao.CompararComValores(linhas.Valores(slot), chave, true) < 0;
  });
  Mover(std::min(static_cast<int>(it - visao.begin()), static_cast<int>(visao.size()) - 1));
}

// A list value stands for one value per field, as in the multi-field Locate.
bool TnClientDataSet::Locate(const QString &campos, const QVariant &valor, TnOpcoesLocate opcoes) {
  if (valor.typeId() == QMetaType::QVariantList) return Locate(campos, valor.toList(), opcoes);
  return Locate(campos, QVariantList{valor}, opcoes);
}

// Needs exactly one value per listed field. The view is searched in order and the first match
// becomes current, so under an index the match is the first in index order.
bool TnClientDataSet::Locate(const QString &campos, const QVariantList &valores, TnOpcoesLocate opcoes) {
  ChecarAtivo();
  const QVector<int> indices = IndicesDosCampos(campos);
  if (indices.isEmpty() || indices.size() != valores.size())
    throw Exception(QStringLiteral("Locate: informe um valor para cada campo de \"%1\".").arg(campos));
  ChecarModoNavegacao();
  QVector<TnChaveOrdem> chaves;
  QVariantList procurados;
  try {
    for (qsizetype i = 0; i < indices.size(); ++i) {
      const TnField *campo = FFields[static_cast<size_t>(indices[i])].get();
      TnChaveOrdem chave;
      chave.Campo = indices[i];
      chave.Tipo = campo->DataType();
      chave.SemCaixa = opcoes.testFlag(TnOpcaoLocate::SemDiferenciarCaixa);
      chaves.append(chave);
      // A partial text is no whole value of its field: it is not converted.
      const bool parcial = opcoes.testFlag(TnOpcaoLocate::ChaveParcial) && nTipoTexto(chave.Tipo);
      procurados.append(parcial ? QVariant(valores.at(i).toString()) : campo->Converter(valores.at(i)));
    }
  } catch (const Exception &) {
    return false;
  }
  const TnOrdenacao comparacao(chaves);
  const bool parcial = opcoes.testFlag(TnOpcaoLocate::ChaveParcial);
  const std::vector<int> &visao = Visao();
  for (size_t p = 0; p < visao.size(); ++p) {
    const TnValoresLinha linha = FLinhas->Valores(visao[p]);
    bool igual = true;
    for (qsizetype i = 0; i < chaves.size() && igual; ++i) {
      const QVariant &valor = linha.at(chaves[i].Campo);
      const QVariant &procurado = procurados.at(i);
      // A null matches only a null.
      if (valor.isNull() || procurado.isNull()) {
        igual = valor.isNull() && procurado.isNull();
      } else if (parcial && nTipoTexto(chaves[i].Tipo)) {
        igual = valor.toString().startsWith(procurado.toString(),
                                            chaves[i].SemCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
      } else {
        igual = nCompararValores(valor, procurado, chaves[i].Tipo, chaves[i].SemCaixa) == 0;
      }
    }
    if (igual) {
      Mover(static_cast<int>(p));
      return true;
    }
  }
  return false;
}

// Walking up the chain from the new master: finding this dataset means a cycle, refused before
// anything changes. On a closed dataset the link is only recorded; the range is built at open.
void TnClientDataSet::SetMasterSource(TnClientDataSet *mestre, const QString &masterFields,
                                      const QString &detailFields) {
  for (TnClientDataSet *m = mestre; m; m = m->FMestre)
    if (m == this) throw Exception(QStringLiteral("Um conjunto de dados não pode ser mestre de si mesmo."));
  if (Active()) ChecarModoNavegacao();
  // The dataset leaves the old master's list and joins the new one's, so only the current master
  // drives it.
  if (FMestre) {
    auto &irmaos = FMestre->FDetalhes;
    irmaos.erase(std::remove(irmaos.begin(), irmaos.end(), this), irmaos.end());
  }
  FMestre = mestre;
  FMasterFields = mestre ? masterFields : QString();
  FDetailFields = mestre ? detailFields : QString();
  if (mestre) mestre->FDetalhes.push_back(this);
  if (!Active()) return;
  PrepararFaixa();
  RefazerVisao();
  First();
}

// The clone shares the origin's rows, while its fields are its own copies with the same labels.
// The last argument is not used. Without reset, it takes the origin's filter, index, master link
// and position; with reset it starts unfiltered, in natural order, on the first row.
void TnClientDataSet::CloneCursor(TnClientDataSet *origem, bool reset, bool) {
  if (!origem || origem == this) throw Exception(QStringLiteral("Informe outro conjunto de dados para clonar."));
  origem->ChecarAtivo();
  origem->Sincronizar();
  Close();
  FFieldDefs = origem->FFieldDefs;
  FFields.clear();
  for (int i = 0; i < origem->FieldCount(); ++i) {
    const TnField *fonte = origem->Fields(i);
    auto campo = fonte->Clonar(this);
    campo->SetDisplayLabel(fonte->DisplayLabel());
    campo->SetIndex(i);
    FFields.push_back(std::move(campo));
  }
  // The same names at the same places: the origin's index serves (shared,
  // no copy), and a grid clones its cursor after every change.
  FIndicePorNome = origem->FIndicePorNome;
  for (auto &[tipo, mapeamento] : FMapeamentos) mapeamento.Religar(*this);
  // Shared rows: a change through either cursor is a change to both, and AvisarOutrosCursores
  // tells the other one.
  FLinhas = origem->FLinhas;
  FLinhas->Cursores.push_back(this);
  FVersaoLinhas = FLinhas->EnderecoVersao();
  FLogChanges = FLinhas->LogAtivo();
  *FProvedor = *origem->FProvedor;
  FEhProvedor = origem->FEhProvedor;
  // Any earlier master link of this dataset is dropped, and without reset it is replaced by the
  // origin's.
  if (FMestre) {
    auto &irmaos = FMestre->FDetalhes;
    irmaos.erase(std::remove(irmaos.begin(), irmaos.end(), this), irmaos.end());
    FMestre = nullptr;
  }
  if (!reset) {
    FFilter = origem->FFilter;
    FFiltered = origem->FFiltered;
    FFiltroSemCaixa = origem->FFiltroSemCaixa;
    FIndexFieldNames = origem->FIndexFieldNames;
    FIndexName = origem->FIndexName;
    FIndexDefs = origem->FIndexDefs;
    if (origem->FMestre) {
      FMestre = origem->FMestre;
      FMasterFields = origem->FMasterFields;
      FDetailFields = origem->FDetailFields;
      FMestre->FDetalhes.push_back(this);
    }
  } else {
    // The filter text stays as it was, but with Filtered off PrepararFiltro builds nothing.
    FFiltered = false;
    FIndexFieldNames.clear();
    FIndexName.clear();
  }
  FState = TnDataSetState::Browse;
  try {
    if (reset) {
      PrepararFiltro();
      PrepararOrdenacao();
    } else {
      // The same fields at the same places: the origin's filter, as parsed,
      // and its index's keys serve (a grid clones its cursor after every
      // change of its view).
      FFiltro = origem->FFiltro;
      FOrdenacao = origem->FOrdenacao;
    }
    PrepararFaixa();
  } catch (...) {
    Close();
    throw;
  }
  if (!reset) {
    // The origin's place is copied as is, and Sincronizar below checks it against the view.
    FSlot = origem->FSlot;
    FPos = origem->FPos;
    FEof = origem->FEof;
    FBof = origem->FBof;
  }
  InvalidarVisao();
  if (!reset && !origem->FMestre && origem->FVersaoVisao == FLinhas->Versao()) {
    // Same rows, same filter and index, no master range (a master whose
    // controls are disabled may have moved since): the origin's view is this
    // one's, already built (a grid's cursor is cloned after every change).
    FVisao = origem->FVisao;
    FUsaVisao = origem->FUsaVisao;
    FVersaoVisao = origem->FVersaoVisao;
  }
  Sincronizar();
  if (reset) Posicionar(0);
  NotificarReinicio();
}

// A bookmark is a slot of the shared rows, not a place in the view. It survives changes of filter
// and index, and it works in any clone sharing the rows.
TnBookmark TnClientDataSet::GetBookmark() const {
  Sincronizar();
  return FSlot;
}

// Valid while the slot is alive and in this cursor's view. Negative values and values beyond int
// are invalid.
bool TnClientDataSet::BookmarkValid(TnBookmark marca) const {
  if (!FLinhas || marca < 0 || marca > std::numeric_limits<int>::max()) return false;
  Sincronizar();
  return FLinhas->Viva(static_cast<int>(marca)) && PosicaoDoSlot(static_cast<int>(marca)) >= 0;
}

// A pending edit is settled before the bookmark is checked, since posting may remove or move the
// row.
void TnClientDataSet::GotoBookmark(TnBookmark marca) {
  ChecarModoNavegacao();
  if (!BookmarkValid(marca)) throw Exception(QStringLiteral("O registro marcado não existe mais."));
  Mover(PosicaoDoSlot(static_cast<int>(marca)));
}

// ---------------------------------------------------------------------------
// Navigation

void TnClientDataSet::ChecarAtivo() const {
  // Throws when the dataset is closed.
  if (!Active()) throw Exception(QStringLiteral("Operação não permitida: o conjunto de dados está fechado."));
}

// A pending edit is posted when changed and dropped when untouched. A fresh insert nobody typed
// into therefore disappears.
void TnClientDataSet::ChecarModoNavegacao() {
  ChecarAtivo();
  // A move now would end the edit being posted into another row. Once the
  // edit is over (observers told of the posted row) moving is harmless.
  if (FPostando && EhEdicao(FState))
    throw Exception(QStringLiteral("Não é permitido mover o registro atual enquanto o registro em edição é gravado."));
  if (!EhEdicao(FState)) return;
  if (FModificado) Post();
  else Cancel();
}

// Clamps to the view: with three rows, 7 gives place 2 and -1 gives place 0. With no rows, there
// is no current row and both ends are flagged. The row asked for ahead is forgotten.
void TnClientDataSet::Posicionar(int posicao) const {
  FSlotAdiante = -1;
  const std::vector<int> &visao = FUsaVisao ? *FVisao : (FLinhas ? FLinhas->Ordem() : *FVisao);
  const int total = static_cast<int>(visao.size());
  if (total == 0) {
    FPos = FSlot = -1;
    FEof = FBof = true;
    return;
  }
  FPos = std::clamp(posicao, 0, total - 1);
  FSlot = visao[static_cast<size_t>(FPos)];
  FEof = FBof = false;
}

// Moves without settling a pending edit; callers do that first.
void TnClientDataSet::Mover(int posicao) {
  Disparar(BeforeScroll, *this);
  Sincronizar();
  Posicionar(posicao);
  DepoisDeMover();
}

// Observers are told only when there are any, or when controls are disabled, so the move is
// recorded for EnableControls. Details follow only while controls are enabled.
void TnClientDataSet::DepoisDeMover() {
  if (!FObservadores.empty() || FControlesDesabilitados > 0) NotificarMovimento();
  if (!FDetalhes.empty() && !ControlsDisabled()) SeguirDetalhes();
  Disparar(AfterScroll, *this);
}

// Bof is set even on a non-empty view, as a loop running backwards from here expects.
void TnClientDataSet::First() {
  ChecarModoNavegacao();
  Disparar(BeforeScroll, *this);
  Sincronizar();
  Posicionar(0);
  FBof = true;
  DepoisDeMover();
}

// With an empty view, RecordCount()-1 is -1 and Posicionar leaves no current row; Eof is set
// either way.
void TnClientDataSet::Last() {
  ChecarModoNavegacao();
  Disparar(BeforeScroll, *this);
  Sincronizar();
  Posicionar(RecordCount() - 1);
  FEof = true;
  DepoisDeMover();
}

namespace {
// How many rows ahead a walk asks for: the memory of several rows comes at
// once, and the rows in between are a few hundred bytes each.
constexpr int kPassosAdiante = 8;
}  // namespace

// Forward by one row; see Passo.
void TnClientDataSet::Next() { Passo(1); }

void TnClientDataSet::Prior() { Passo(-1); }

// At Eof going forward, or at Bof going back, the call returns right after BeforeScroll. Stepping
// off the view sets that end flag and leaves the cursor on the last row it reached.
void TnClientDataSet::Passo(int sentido) {
  // A grid reads every row of its view through here: browsing, with no
  // handler or observer, a step is a few comparisons.
  if (FState != TnDataSetState::Browse) ChecarModoNavegacao();
  Disparar(BeforeScroll, *this);
  Sincronizar();
  const bool frente = sentido > 0;
  if ((frente ? FEof : FBof) || !FLinhas) return;
  const std::vector<int> &visao = FUsaVisao ? *FVisao : FLinhas->Ordem();
  const int destino = FPos + sentido;
  if (destino < 0 || destino >= static_cast<int>(visao.size())) {
    (frente ? FEof : FBof) = true;
  } else {
    FPos = destino;
    FSlot = visao[static_cast<size_t>(FPos)];
    (frente ? FBof : FEof) = false;
    // Example: stepping forward onto place 10, the row at place 18 is asked for now and the place
    // of the row at 26 is looked up.
    if (FState == TnDataSetState::Browse) {
      // The values the fields read next (ValorCampo).
      FValoresAtuais = FLinhas->Valores(FSlot);
      FSlotValores = FSlot;
      FVersaoValores = *FVersaoLinhas;
      // The row the walk reaches some steps on, asked for now: a sorted
      // view goes from one place of memory to another at every step.
      const int adiante = FPos + sentido * kPassosAdiante;
      FSlotAdiante = adiante >= 0 && adiante < static_cast<int>(visao.size()) ? visao[static_cast<size_t>(adiante)] : -1;
      if (FSlotAdiante >= 0) FLinhas->AdiantarLinha(FSlotAdiante);
      // Where the values of the row twice as far on are: by the time the
      // walk asks for them, their address is at hand.
      const int longe = adiante + sentido * kPassosAdiante;
      if (longe >= 0 && longe < static_cast<int>(visao.size()))
        FLinhas->AdiantarLugar(visao[static_cast<size_t>(longe)]);
    }
  }
  DepoisDeMover();
}

// A pending insert counts as a row even when the view is empty.
bool TnClientDataSet::IsEmpty() const { return Visao().empty() && FState != TnDataSetState::Insert; }

// Counts the rows of the view, so it is the filtered or ranged count.
int TnClientDataSet::RecordCount() const { return static_cast<int>(Visao().size()); }

// One-based place in the view. It is 0 while inserting or when there is no current row.
int TnClientDataSet::RecNo() const {
  if (FState == TnDataSetState::Insert) return 0;
  Sincronizar();
  return FPos < 0 ? 0 : FPos + 1;
}

// Compares with the one-based number. Numbers outside the view clamp, so 0 goes to the first row.
void TnClientDataSet::SetRecNo(int recNo) {
  ChecarModoNavegacao();
  Sincronizar();
  if (recNo == RecNo()) return;
  Mover(recNo - 1);
}

// ---------------------------------------------------------------------------
// Editing

bool TnClientDataSet::Registrar() const { return !FEhProvedor; }

// Leaves edit mode without telling anyone; callers notify as the case needs.
void TnClientDataSet::SairDaEdicao() {
  FBuffer.clear();
  FModificado = false;
  FState = TnDataSetState::Browse;
}

// The place a pending insert started from; -1 when not inserting.
int TnClientDataSet::PosicaoInsercao() const { return FState == TnDataSetState::Insert ? FPosInsercao : -1; }

void TnClientDataSet::IniciarInsercao(bool anexar) {
  ChecarModoNavegacao();
  Disparar(BeforeInsert, *this);
  Disparar(BeforeScroll, *this);
  Sincronizar();
  // The buffer is as wide as the fields or the rows, whichever is wider, so every field index can
  // be written.
  FBuffer = QVector<QVariant>(std::max(FieldCount(), FLinhas->Largura()));
  // Append, or an empty view, puts the new row at the end. Otherwise it goes before the current
  // row, whose slot and place are remembered.
  if (anexar || FSlot < 0) {
    FSlotInsercao = -1;
    FPosInsercao = RecordCount();
  } else {
    FSlotInsercao = FSlot;
    FPosInsercao = FPos;
  }
  if (FFaixaAtiva) {
    // A new detail row belongs to the master's current row.
    for (qsizetype i = 0; i < FCamposDetalhe.size(); ++i) FBuffer[FCamposDetalhe[i]] = FValoresMestre.at(i);
  }
  FState = TnDataSetState::Insert;
  FModificado = false;
  try {
    for (auto &campo : FFields) campo->AplicarPadrao();
    Notificar([](TnObservadorDataSet &o) { o.EstadoAlterado(); });
    Disparar(OnNewRecord, *this);
  } catch (...) {
    // A failing default or OnNewRecord ends the insert, and observers see Browse again before the
    // error goes on.
    SairDaEdicao();
    Notificar([](TnObservadorDataSet &o) { o.EstadoAlterado(); });
    throw;
  }
  // Defaults and OnNewRecord are no change of the user's: a row nobody
  // touched is dropped, not posted, by the next move.
  FModificado = false;
  if (!ControlsDisabled()) SeguirDetalhes();
  Disparar(AfterInsert, *this);
  Disparar(AfterScroll, *this);
}

void TnClientDataSet::Append() { IniciarInsercao(true); }

void TnClientDataSet::Insert() { IniciarInsercao(false); }

// With no current row, Edit starts an insert. Syncing again after BeforeEdit covers a handler that
// moved or deleted the row; with no row left, nothing is edited.
void TnClientDataSet::Edit() {
  ChecarAtivo();
  if (EhEdicao(FState)) return;
  Sincronizar();
  if (FSlot < 0) {
    Insert();
    return;
  }
  Disparar(BeforeEdit, *this);
  Sincronizar();
  if (FSlot < 0) return;
  // The buffer starts as a copy of the stored row. The stored values stay as they are until the
  // post, and ValorAntigoCampo reads them.
  FBuffer = FLinhas->Valores(FSlot).ParaVetor();
  FState = TnDataSetState::Edit;
  FModificado = false;
  Notificar([](TnObservadorDataSet &o) { o.EstadoAlterado(); });
  Disparar(AfterEdit, *this);
}

// Calculated fields are not validated; only stored ones are.
void TnClientDataSet::ValidarCampos() {
  for (const auto &campo : FFields)
    if (!campo->Calculado()) campo->Validar();
}

void TnClientDataSet::Post() {
  // FPostando stops a handler from posting again. The scope guard clears it even when the post
  // throws.
  if (!EhEdicao(FState) || FPostando) return;
  {
    FPostando = true;
    const auto fim = qScopeGuard([this] { FPostando = false; });
    Sincronizar();
    // The slot before BeforePost lets a handler that moved the cursor be caught, so the edit is
    // never written into another row.
    const int slot = FSlot;
    Disparar(BeforePost, *this);
    // A handler may have cancelled the edit (Cancel, CancelUpdates).
    if (!EhEdicao(FState)) return;
    ValidarCampos();
    Sincronizar();
    if (FState == TnDataSetState::Edit && (FSlot < 0 || !FLinhas->Viva(FSlot)))
      throw Exception(QStringLiteral("O registro em edição foi excluído."));
    if (FState == TnDataSetState::Edit && FSlot != slot)
      throw Exception(QStringLiteral("Não é permitido mover o registro atual enquanto o registro em edição é gravado."));
    // With AfterWritePost, the database write and the handler share one transaction, and the
    // commit is reached only if both succeed.
    if (FEhProvedor && AfterWritePost) {
      TnTransacao transacao(nDMConexao());
      GravarNoBanco();
      AfterWritePost(*this);
      transacao.Commit();
    } else if (FEhProvedor) {
      GravarNoBanco();
    }
    // Memory changes only after any database write succeeded, so a failed write leaves the edit
    // pending with its buffer.
    GravarNaMemoria();
  }
  // AfterPost runs after FPostando is cleared, so its handler may move the cursor.
  Disparar(AfterPost, *this);
}

// The fields a database write sends: stored fields only, only the columns of the provider's table
// when it has a definition, and for a name that repeats only its first field.
std::vector<int> TnClientDataSet::CamposDaTabela() const {
  const TnTabelaDef *tabela = FProvedor->DefinicaoTabela();
  std::vector<int> campos;
  QStringList nomes;
  for (int i = 0; i < FieldCount(); ++i) {
    const TnField *campo = FFields[static_cast<size_t>(i)].get();
    if (campo->Calculado()) continue;
    if (tabela && !tabela->Coluna(campo->FieldName())) continue;  // a joined column of another table
    if (nomes.contains(campo->FieldName(), Qt::CaseInsensitive)) continue;
    nomes.append(campo->FieldName());
    campos.push_back(i);
  }
  return campos;
}

// Takes the key values from the given row, normally the row as read. A key field missing from the
// dataset throws, naming the table.
QVariantList TnClientDataSet::ValoresDaChave(const QStringList &chave, TnValoresLinha linha) const {
  QVariantList valoresChave;
  for (const QString &nome : chave) {
    const int indice = IndexOfField(nome);
    if (indice < 0)
      throw Exception(QStringLiteral("O campo-chave %1 não está no conjunto de dados da tabela %2.").arg(nome, FProvedor->Tabela()));
    valoresChave.append(linha.at(indice));
  }
  return valoresChave;
}

// Only a foreign-key error on this dataset's own table, with columns that all have fields, is
// reworded. Every other error goes on unchanged.
void TnClientDataSet::GravarNoBanco() {
  try {
    GravarLinhaNoBanco();
  } catch (const EDatabaseError &e) {
    // A code of no row: the user is told which field holds it, by its label.
    if (e.tipo() != TnTipoErroBanco::ChaveEstrangeira || e.colunas().isEmpty() ||
        e.tabela().compare(FProvedor->Tabela(), Qt::CaseInsensitive) != 0)
      throw;
    QStringList rotulos;
    QStringList codigos;
    TnField *primeiro = nullptr;
    for (const QString &coluna : e.colunas()) {
      TnField *campo = FindField(coluna);
      if (!campo) throw;
      if (!primeiro) primeiro = campo;
      rotulos << campo->DisplayLabel();
      codigos << campo->AsString();
    }
    // Labels and current values are joined by '/': columns CLIENTE and LOJA give "Cliente/Loja"
    // and "10/3". The first offending field goes with the error.
    EDatabaseError contado(TnDialetoSQL::MensagemCodigoAusente(rotulos.join(u'/'), codigos.join(u'/'), e.tabelaReferida()),
                           e.statement(), e.tipo(), e.detalhe());
    contado.SetChaveEstrangeira(e.tabela(), e.colunas(), e.tabelaReferida());
    contado.SetCampo(primeiro);
    throw contado;
  }
}

void TnClientDataSet::GravarLinhaNoBanco() {
  const bool inserindo = FState == TnDataSetState::Insert;
  // An insert has no old row; an edit compares the buffer with the stored row.
  const TnValoresLinha antigos = inserindo ? TnValoresLinha() : FLinhas->Valores(FSlot);
  QStringList colunas;
  QVariantList valores;
  QVariantList originais;
  for (const int i : CamposDaTabela()) {
    // An edit sends only the columns whose value changed. An insert sends every table column.
    if (!inserindo && MesmoValor(FBuffer.at(i), antigos.at(i))) continue;
    colunas.append(FFields[static_cast<size_t>(i)]->FieldName());
    valores.append(FBuffer.at(i));
    if (!inserindo) originais.append(antigos.at(i));
  }
  if (inserindo) {
    FProvedor->Inserir(colunas, valores);
    return;
  }
  // An edit that changed no table column sends no statement.
  if (colunas.isEmpty()) return;
  // Only the row as it was read: a column another user changed since is
  // not silently overwritten.
  const QStringList chave = FProvedor->ChavePrimaria();
  // The row is found by its key as read, and the changed columns must still hold their values as
  // read.
  FProvedor->Atualizar(colunas, valores, chave, ValoresDaChave(chave, antigos), colunas, originais);
}

void TnClientDataSet::GravarNaMemoria() {
  const bool inserindo = FState == TnDataSetState::Insert;
  // The buffer is taken and widened to the rows' width, in case a field was added to the rows by a
  // clone. Whether the row passes the view is judged before the edit ends.
  QVector<QVariant> valores = std::move(FBuffer);
  valores.resize(FLinhas->Largura());
  const bool registrar = Registrar();
  const bool passa = !FUsaVisao || Passa(valores);
  SairDaEdicao();
  Notificar([](TnObservadorDataSet &o) { o.EstadoAlterado(); });
  if (inserindo) {
    const int natural = FSlotInsercao >= 0 ? FLinhas->PosicaoNatural(FSlotInsercao) : -1;
    int posicao = -1;
    // With no view, the row takes its natural place: before the row insertion started from, or at
    // the end. Under an index it goes where its key belongs, under a filter or range at the
    // insertion place. A row that fails the filter or range gets no place.
    if (!FUsaVisao) posicao = natural < 0 ? FLinhas->Quantidade() : natural;
    else if (passa && !FOrdenacao.Vazia()) posicao = PosicaoPorChave(valores, -1);
    else if (passa) posicao = std::clamp(FPosInsercao, 0, static_cast<int>(FVisao->size()));
    // Observers hear of the new place before the row exists and again after it is in the view with
    // the cursor on it.
    if (posicao >= 0) Notificar([posicao](TnObservadorDataSet &o) { o.AntesInserirLinhas(posicao, posicao); });
    const int slot = FLinhas->Incluir(std::move(valores), natural, registrar);
    // The view is patched in place rather than rebuilt. Recording the rows' version right after
    // keeps Sincronizar from rebuilding it.
    if (FUsaVisao && posicao >= 0) {
      std::vector<int> &visao = VisaoPropria();
      visao.insert(visao.begin() + posicao, slot);
    }
    FVersaoVisao = FLinhas->Versao();
    if (posicao >= 0) {
      FPos = posicao;
      FSlot = slot;
      FEof = FBof = false;
      Notificar([posicao](TnObservadorDataSet &o) { o.LinhasInseridas(posicao, posicao); });
    } else {
      Posicionar(FPos);  // the row went to no place of this view
    }
  } else {
    const int slot = FSlot;
    const int posicao = FPos;
    // Only a change of the index key can move an edited row within its view.
    const bool chaveMudou = !FOrdenacao.Vazia() && !FOrdenacao.MesmaChave(FLinhas->Valores(slot), valores);
    int nova = posicao;
    if (FUsaVisao) {
      // A row that no longer passes the filter or range leaves the view; a changed key moves it to
      // the place its new key belongs.
      if (!passa) nova = -1;
      else if (chaveMudou) nova = PosicaoPorChave(valores, posicao);
    }
    const bool moveu = nova != posicao;
    // A move is told as a removal and then an insertion, each with its before and after notices,
    // around the matching patch of the view.
    if (moveu) Notificar([posicao](TnObservadorDataSet &o) { o.AntesRemoverLinhas(posicao, posicao); });
    FLinhas->Alterar(slot, std::move(valores), registrar);
    if (chaveMudou) FLinhas->RenovarDesempate(slot);
    if (moveu) {
      std::vector<int> &visao = VisaoPropria();
      visao.erase(visao.begin() + posicao);
      Notificar([posicao](TnObservadorDataSet &o) { o.LinhasRemovidas(posicao, posicao); });
      if (nova >= 0) {
        Notificar([nova](TnObservadorDataSet &o) { o.AntesInserirLinhas(nova, nova); });
        std::vector<int> &depois = VisaoPropria();  // an observer may have cloned this cursor
        depois.insert(depois.begin() + nova, slot);
        Notificar([nova](TnObservadorDataSet &o) { o.LinhasInseridas(nova, nova); });
      }
    }
    FVersaoVisao = FLinhas->Versao();
    if (nova >= 0) {
      FPos = nova;
      FSlot = slot;
      // First or Last put the cursor at an end of the view; the row has left
      // that end, so the next Prior or Next steps from its new place.
      if (moveu) FEof = FBof = false;
    } else {
      // The row left the view: the next one is current.
      const bool passouDoFim = posicao >= static_cast<int>(FVisao->size());
      Posicionar(posicao);
      if (passouDoFim && FSlot >= 0) FEof = true;
    }
    if (!moveu) Notificar([posicao](TnObservadorDataSet &o) { o.LinhaAlterada(posicao); });
  }
  // Other cursors on the same rows rebuild, because their views no longer match.
  AvisarOutrosCursores();
  if (!ControlsDisabled()) SeguirDetalhes();
}

// Calling Cancel with no pending edit does nothing. A BeforeCancel handler may end the edit
// itself, and then there is nothing left to undo.
void TnClientDataSet::Cancel() {
  if (!EhEdicao(FState)) return;
  Disparar(BeforeCancel, *this);
  if (!EhEdicao(FState)) return;
  const bool editando = FState == TnDataSetState::Edit;
  const bool mudou = FModificado;
  SairDaEdicao();
  Sincronizar();
  Notificar([](TnObservadorDataSet &o) { o.EstadoAlterado(); });
  // Observers may have shown the typed values, so a changed row is repainted from the stored
  // values. A cancelled insert was never in the view and needs no repaint.
  if (editando && mudou && FPos >= 0) Notificar([p = FPos](TnObservadorDataSet &o) { o.LinhaAlterada(p); });
  if (!ControlsDisabled()) SeguirDetalhes();
  Disparar(AfterCancel, *this);
}

namespace {

// Rolls back, when the scope is left by an exception, a transaction begun
// within it and still open: a handler that began one and meant to end it in
// a later event cannot leave the connection inside it.
class TnDesfazerAoFalhar {
 public:
  // Records the transaction depth and the count of exceptions in flight when the scope opens.
  explicit TnDesfazerAoFalhar(TnDMConexao *conexao)
      : FConexao(conexao), FProfundidade(conexao->ProfundidadeTransacao()), FExcecoes(std::uncaught_exceptions()) {}
  // Rolls back one level only while a new exception is unwinding and the depth has grown. Example:
  // depth 0 at the start, a BeforeDelete handler begins a transaction (depth 1), and a later throw
  // rolls it back.
  ~TnDesfazerAoFalhar() {
    if (std::uncaught_exceptions() <= FExcecoes || FConexao->ProfundidadeTransacao() <= FProfundidade) return;
    try {
      FConexao->RollBack(1);
    } catch (...) {
      // The error that left the scope is the one to tell.
    }
  }
  TnDesfazerAoFalhar(const TnDesfazerAoFalhar &) = delete;
  TnDesfazerAoFalhar &operator=(const TnDesfazerAoFalhar &) = delete;

 private:
  TnDMConexao *FConexao;
  // The transaction depth when the scope opened.
  int FProfundidade;
  // The number of exceptions in flight when the scope opened, so an exception already unwinding
  // doesn't count.
  int FExcecoes;
};

}  // namespace

// Deleting during an insert just drops the new row.
void TnClientDataSet::Delete() {
  ChecarAtivo();
  if (FState == TnDataSetState::Insert) {
    Cancel();
    return;
  }
  Sincronizar();
  if (FSlot < 0) throw Exception(QStringLiteral("Não há registro para excluir."));
  const TnDesfazerAoFalhar desfazer(nDMConexao());
  Disparar(BeforeDelete, *this);
  try {
    std::optional<TnTransacao> transacao;
    // A transaction is opened only when there are write handlers to run along with the database
    // delete.
    if (FEhProvedor && (BeforeWriteDelete || AfterWriteDelete)) transacao.emplace(nDMConexao());
    try {
      Disparar(BeforeScroll, *this);
      Sincronizar();
      if (FSlot < 0) throw Exception(QStringLiteral("Não há registro para excluir."));
      if (FEhProvedor) {
        if (BeforeWriteDelete) {
          BeforeWriteDelete(*this);
          // A handler may move or delete the row, so the current row is checked again before the
          // statement.
          Sincronizar();
          if (FSlot < 0) throw Exception(QStringLiteral("Não há registro para excluir."));
        }
        // The row as it was read, every column: one another user changed
        // since is not deleted unseen.
        const QStringList chave = FProvedor->ChavePrimaria();
        const TnValoresLinha linha = FLinhas->Valores(FSlot);
        QStringList colunas;
        QVariantList originais;
        for (const int i : CamposDaTabela()) {
          colunas.append(FFields[static_cast<size_t>(i)]->FieldName());
          originais.append(linha.at(i));
        }
        FProvedor->Excluir(chave, ValoresDaChave(chave, linha), colunas, originais);
        if (AfterWriteDelete) AfterWriteDelete(*this);
      }
      if (transacao) transacao->Commit();
    } catch (...) {
      transacao.reset();  // rolled back before the handlers hear of it
      throw;
    }
  } catch (...) {
    // OnDeleteError fires for any failure, after any transaction of this delete is gone.
    Disparar(OnDeleteError, *this);
    throw;
  }
  // The edit of the row, if any, goes with it.
  if (EhEdicao(FState)) {
    SairDaEdicao();
    Notificar([](TnObservadorDataSet &o) { o.EstadoAlterado(); });
  }
  // The row is the one current now, whatever an observer does while told.
  const int posicao = FPos;
  const int slot = FSlot;
  Notificar([posicao](TnObservadorDataSet &o) { o.AntesRemoverLinhas(posicao, posicao); });
  FLinhas->Excluir(slot, Registrar());
  if (FUsaVisao) {
    std::vector<int> &visao = VisaoPropria();
    visao.erase(visao.begin() + posicao);
  }
  FVersaoVisao = FLinhas->Versao();
  // Example: four rows, delete place 3; three remain, Posicionar(3) clamps to 2, and Eof is set.
  const bool eraUltima = posicao >= RecordCount();
  Posicionar(posicao);
  if (eraUltima && FSlot >= 0) FEof = true;  // loops "while not Eof" end here
  Notificar([posicao](TnObservadorDataSet &o) { o.LinhasRemovidas(posicao, posicao); });
  AvisarOutrosCursores();
  if (!ControlsDisabled()) SeguirDetalhes();
  Disparar(AfterDelete, *this);
  Disparar(AfterScroll, *this);
}

// Clears the shared rows, so every clone loses them too, and all views are rebuilt.
void TnClientDataSet::EmptyDataSet() {
  ChecarAtivo();
  if (EhEdicao(FState)) Cancel();
  FLinhas->Limpar();
  DepoisDeMudarDados();
}

// Bookmarks outside int are skipped. Views are rebuilt only when the rows' version shows something
// was deleted.
void TnClientDataSet::ExcluirLinhas(const std::vector<TnBookmark> &marcas) {
  ChecarModoNavegacao();
  std::vector<int> alvos;
  alvos.reserve(marcas.size());
  for (const TnBookmark marca : marcas)
    if (marca >= 0 && marca <= std::numeric_limits<int>::max()) alvos.push_back(static_cast<int>(marca));
  const quint64 versao = FLinhas->Versao();
  FLinhas->ExcluirVarias(alvos, Registrar());
  if (FLinhas->Versao() != versao) DepoisDeMudarDados();
}

// Bulk changes rebuild the view of this cursor and of every cursor sharing the rows, instead of
// patching them.
void TnClientDataSet::DepoisDeMudarDados() {
  RefazerVisao();
  AvisarOutrosCursores();
  if (!ControlsDisabled()) SeguirDetalhes();
}

// During an edit the buffer is read, and an index beyond it gives null. While browsing, the
// current row is read and cached with its version for the next read.
QVariant TnClientDataSet::LerValorCampo(int index) const {
  if (EhEdicao(FState)) return index >= 0 && index < FBuffer.size() ? FBuffer.at(index) : QVariant();
  if (!FLinhas) return {};
  Sincronizar();
  if (FSlot < 0) return {};
  const TnValoresLinha linha = FLinhas->Valores(FSlot);
  FValoresAtuais = linha;
  FSlotValores = FSlot;
  FVersaoValores = FLinhas->Versao();
  return index >= 0 && index < linha.size() ? linha.at(index) : QVariant();
}

// Only while editing, and only within the buffer. During an insert observers are told row -1,
// since the new row has no place yet. Details follow, since a master key field may have just
// changed.
void TnClientDataSet::SetValorCampo(int index, const QVariant &valor) {
  if (!EhEdicao(FState)) throw Exception(QStringLiteral("O conjunto de dados não está em edição."));
  if (index < 0 || index >= FBuffer.size())
    throw Exception(QStringLiteral("Campo de índice %1 inexistente no conjunto de dados.").arg(index));
  FBuffer[index] = valor;
  FModificado = true;
  const int linha = FState == TnDataSetState::Insert ? -1 : FPos;
  Notificar([linha](TnObservadorDataSet &o) { o.LinhaAlterada(linha); });
  if (!FDetalhes.empty() && !ControlsDisabled()) SeguirDetalhes();
}

// The stored value, from before the pending edit; null while inserting or with no current row.
QVariant TnClientDataSet::ValorAntigoCampo(int index) const {
  if (FState == TnDataSetState::Insert || !FLinhas) return {};
  Sincronizar();
  if (FSlot < 0) return {};
  const TnValoresLinha linha = FLinhas->Valores(FSlot);
  return index >= 0 && index < linha.size() ? linha.at(index) : QVariant();
}

// ---------------------------------------------------------------------------
// Change log

bool TnClientDataSet::nLogChanges() const { return FLinhas ? FLinhas->LogAtivo() : FLogChanges; }

// Kept for rows created later and applied to the current rows when there are any.
void TnClientDataSet::SetnLogChanges(bool registrar) {
  FLogChanges = registrar;
  if (FLinhas) FLinhas->SetLogAtivo(registrar);
}

// Drops a pending edit, then undoes every logged change back to an empty log.
void TnClientDataSet::CancelUpdates() {
  if (EhEdicao(FState)) Cancel();
  if (!FLinhas || FLinhas->TamanhoLog() == 0) return;
  FLinhas->DesfazerAte(0);
  DepoisDeMudarDados();
}

// The mark is the log size after any pending edit is settled; RestoreSavePoint undoes back to it.
// A closed dataset gives 0.
int TnClientDataSet::SetSavePoint() {
  if (!Active()) return 0;
  ChecarModoNavegacao();
  return FLinhas->TamanhoLog();
}

// A mark at or beyond the current log size leaves the rows as they are; otherwise every change
// after the mark is undone.
void TnClientDataSet::RestoreSavePoint(int marca) {
  if (EhEdicao(FState)) Cancel();
  if (!FLinhas || marca >= FLinhas->TamanhoLog()) return;
  FLinhas->DesfazerAte(marca);
  DepoisDeMudarDados();
}

// Keeps the rows as they are and forgets the log, so CancelUpdates can no longer undo those
// changes.
void TnClientDataSet::MergeChangeLog() {
  if (FLinhas) FLinhas->LimparLog();
}

int TnClientDataSet::ChangeCount() const { return FLinhas ? FLinhas->TamanhoLog() : 0; }

// ---------------------------------------------------------------------------
// Provider

const QString &TnClientDataSet::CommandText() const { return FProvedor->CommandText(); }

// Provider settings are kept by the provider and take effect the next time Open or Refresh runs
// the query.
void TnClientDataSet::SetCommandText(const QString &sql) { FProvedor->SetCommandText(sql); }

void TnClientDataSet::SetTabela(const QString &tabela) { FProvedor->SetTabela(tabela); }

QString TnClientDataSet::Tabela() const { return FProvedor->Tabela(); }

void TnClientDataSet::SetChavePrimaria(const QString &campos) { FProvedor->SetChavePrimaria(campos); }

QStringList TnClientDataSet::ChavePrimaria() const { return FProvedor->ChavePrimaria(); }

void TnClientDataSet::SetVerificaSelecao(const QString &nomes) { FProvedor->SetVerificaSelecao(nomes); }

QString TnClientDataSet::VerificaSelecao() const { return FProvedor->VerificaSelecao(); }

void TnClientDataSet::SetCondicaoExtra(const QString &condicao, const QVariantList &valores) {
  FProvedor->SetCondicaoExtra(condicao, valores);
}

// An in-memory dataset only rebuilds its views. A provider-backed one runs the query again and
// finds its current row by primary key.
void TnClientDataSet::Refresh() {
  ChecarModoNavegacao();
  if (!FEhProvedor) {
    DepoisDeMudarDados();
    return;
  }
  Sincronizar();
  // The current row is found again by its key.
  QVector<int> chave;
  QVariantList valoresChave;
  if (FSlot >= 0) {
    const TnValoresLinha linha = FLinhas->Valores(FSlot);
    // If any key field is missing, the row is not searched for afterwards, and the old place is
    // used instead.
    for (const QString &nome : FProvedor->ChavePrimaria()) {
      const int indice = IndexOfField(nome);
      if (indice < 0) {
        chave.clear();
        break;
      }
      chave.append(indice);
      valoresChave.append(linha.at(indice));
    }
  }
  const int posicaoAntes = FPos;
  QSqlQuery query = FProvedor->Abrir();
  const QSqlRecord registro = query.record();
  // The new result keeps the fields when each of its columns has the same name as the field at the
  // same place. Fields beyond the result, such as added ones, don't count.
  bool mesmaEstrutura = registro.count() <= FieldCount();
  for (int i = 0; mesmaEstrutura && i < registro.count(); ++i)
    mesmaEstrutura = registro.fieldName(i).compare(FFields[static_cast<size_t>(i)]->FieldName(), Qt::CaseInsensitive) == 0;
  if (!mesmaEstrutura) {
    // A new structure reopens fully, with new fields and new rows; clones keep the old rows.
    Close();
    Carregar(query, FProvedor->DefinicaoTabela());
    FEhProvedor = true;
    DepoisDeAbrir();
    return;
  }
  TnCanonizador canonizador(FFields, registro.count());
  // Same structure: the shared rows are reloaded in place, so clones see the new rows and keep
  // their fields.
  FLinhas->Carregar(LerLinhas(query, registro.count(), FLinhas->Largura(), &canonizador));
  // The old slot means nothing in the new rows, so it is not searched for while syncing.
  FSlot = -1;
  InvalidarVisao();
  Sincronizar();
  int posicao = -1;
  if (!chave.isEmpty()) {
    const std::vector<int> &visao = Visao();
    for (size_t p = 0; p < visao.size() && posicao < 0; ++p) {
      const TnValoresLinha linha = FLinhas->Valores(visao[p]);
      bool igual = true;
      for (qsizetype k = 0; k < chave.size() && igual; ++k) igual = MesmoValor(linha.at(chave[k]), valoresChave.at(k));
      if (igual) posicao = static_cast<int>(p);
    }
  }
  // Without the row found again, the cursor keeps its old place clamped: with it at 7 and five
  // rows left, it goes to 4.
  Posicionar(posicao >= 0 ? posicao : std::min(posicaoAntes, RecordCount() - 1));
  NotificarReinicio();
  AvisarOutrosCursores();
  if (!ControlsDisabled()) SeguirDetalhes();
}

// ---------------------------------------------------------------------------
// Masters, clones, controls and observers

void TnClientDataSet::SeguirDetalhes() {
  // Works on a copy, since a detail reacting to the change may join or leave the list.
  if (FDetalhes.empty()) return;
  const std::vector<TnClientDataSet *> detalhes = FDetalhes;
  for (TnClientDataSet *detalhe : detalhes) detalhe->MestreMudou();
}

// A master move that keeps the same key values leaves the detail alone. A new key settles any
// pending detail edit, then rebuilds the view on the new range and goes to its first row.
void TnClientDataSet::MestreMudou() {
  if (!Active() || !FMestre || FCamposDetalhe.isEmpty()) return;
  const QVariantList novos = ValoresDoMestre();
  bool iguais = FFaixaAtiva && novos.size() == FValoresMestre.size();
  for (qsizetype i = 0; iguais && i < novos.size(); ++i)
    iguais = MesmoValor(novos.at(i), FValoresMestre.at(i));
  if (iguais) return;
  // A pending detail row belongs to the master row it was begun under.
  ChecarModoNavegacao();
  FValoresMestre = novos;
  FFaixaAtiva = true;
  RefazerVisao();
  First();
}

// Only when another cursor shares the rows. The list is copied, since a cursor may leave it while
// reacting.
void TnClientDataSet::AvisarOutrosCursores() {
  if (!FLinhas || FLinhas->Cursores.size() < 2) return;
  const std::vector<TnClientDataSet *> cursores = FLinhas->Cursores;
  for (TnClientDataSet *cursor : cursores)
    if (cursor != this) cursor->MudancaExterna();
}

// The rows changed through another cursor: observers redraw everything, and details follow the row
// now current.
void TnClientDataSet::MudancaExterna() {
  NotificarReinicio();
  if (!FDetalhes.empty() && !ControlsDisabled()) {
    Sincronizar();
    SeguirDetalhes();
  }
}

// Nests: each call needs a matching EnableControls.
void TnClientDataSet::DisableControls() { ++FControlesDesabilitados; }

// Extra calls are ignored. Only the outermost one acts: one reset if data changed while disabled,
// else one move notice if the cursor moved. Details always follow then.
void TnClientDataSet::EnableControls() {
  if (FControlesDesabilitados == 0) return;
  if (--FControlesDesabilitados > 0) return;
  const bool mudou = FMudouDesabilitado;
  const bool moveu = FMoveuDesabilitado;
  FMudouDesabilitado = FMoveuDesabilitado = false;
  if (mudou) NotificarReinicio();
  else if (moveu) NotificarMovimento();
  SeguirDetalhes();
}

// Null and already-registered observers are ignored, so each is told once per notice.
void TnClientDataSet::AdicionarObservador(TnObservadorDataSet *observador) {
  if (observador && std::find(FObservadores.begin(), FObservadores.end(), observador) == FObservadores.end())
    FObservadores.push_back(observador);
}

// Removing an observer that isn't registered does nothing.
void TnClientDataSet::RemoverObservador(TnObservadorDataSet *observador) {
  FObservadores.erase(std::remove(FObservadores.begin(), FObservadores.end(), observador), FObservadores.end());
}

// Both notices go through Notificar, so while controls are disabled they only mark a change for
// EnableControls.
void TnClientDataSet::NotificarReinicio() {
  Notificar([](TnObservadorDataSet &o) { o.AntesReiniciar(); });
  Notificar([](TnObservadorDataSet &o) { o.Reiniciado(); });
}

// While disabled, a move is recorded rather than sent. EnableControls sends it only when no reset
// is due.
void TnClientDataSet::NotificarMovimento() {
  if (FControlesDesabilitados > 0) {
    FMoveuDesabilitado = true;
    return;
  }
  Avisar([](TnObservadorDataSet &o) { o.CursorMovido(); });
}
