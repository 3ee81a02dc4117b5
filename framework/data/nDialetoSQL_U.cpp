/*
 * Converts values between Qt types and the forms the SQL drivers exchange, writes SQL literals,
 * checks texts for control characters and turns driver errors into messages for the user. Dates
 * and moments go to the database as yyyy-MM-dd and yyyy-MM-dd HH:mm:ss text and are read back from
 * that text by hand-written routines. ValorParaBanco applies these conversions when binding, and
 * Literal when a value is written into the SQL itself. Traduzir classifies a QSqlError by
 * PostgreSQL's error code or SQLite's message wording and builds the message, naming tables
 * through TnSchema. Erro, MensagemErro and ErroCodigoAusente all build on it.
 */
#include "nDialetoSQL_U.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "nDMConexao_U.h"
#include "nDecimal_U.h"
#include "nException_U.h"
#include "nSchema_U.h"

// An invalid date becomes the empty text.
QString TnDialetoSQL::TextoData(const QDate &data) {
  if (!data.isValid()) return {};
  // Written by hand: this runs for every date bound to every statement. The
  // three parts in one step (each of year(), month() and day() works out the
  // whole calendar date again).
  int ano = 0, mes = 0, dia = 0;
  data.getDate(&ano, &mes, &dia);
  // Years outside 0 to 9999 do not fit in four digits, so they go through Qt's formatter.
  if (ano < 0 || ano > 9999) return data.toString(QStringLiteral("yyyy-MM-dd"));
  QChar texto[10];
  // Fills the year from the right and pads with zeros: year 7 gives 0007.
  for (int i = 3; i >= 0; --i, ano /= 10) texto[i] = QChar(u'0' + ano % 10);
  texto[4] = u'-';
  // Month and day take two digits each: month 3 gives 03.
  texto[5] = QChar(u'0' + mes / 10);
  texto[6] = QChar(u'0' + mes % 10);
  texto[7] = u'-';
  texto[8] = QChar(u'0' + dia / 10);
  texto[9] = QChar(u'0' + dia % 10);
  return QString(texto, 10);
}

QString TnDialetoSQL::TextoDataHora(const QDateTime &momento) {
  if (!momento.isValid()) return {};
  const QTime hora = momento.time();
  // A moment with milliseconds keeps them through Qt's formatter; only whole seconds take the
  // hand-written path.
  if (hora.msec() != 0) return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  // Written by hand too: every saved row carries its moment of saving.
  const QString data = TextoData(momento.date());
  // TextoData gives 10 characters only for years 0 to 9999; other years fall back to Qt.
  if (data.size() != 10) return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  QChar texto[19];
  std::copy(data.cbegin(), data.cend(), texto);
  // Positions 10, 13 and 16 take the separator (a space before the hour, colons after), and two
  // digits follow each one: 9 hours, 5 minutes and 7 seconds write ' 09:05:07'.
  const int partes[] = {hora.hour(), hora.minute(), hora.second()};
  for (int i = 0; i < 3; ++i) {
    texto[10 + 3 * i] = i == 0 ? QChar(u' ') : QChar(u':');
    texto[11 + 3 * i] = QChar(u'0' + partes[i] / 10);
    texto[12 + 3 * i] = QChar(u'0' + partes[i] % 10);
  }
  return QString(texto, 19);
}

QVariant TnDialetoSQL::ValorParaBanco(const QVariant &valor) {
  if (valor.isNull()) {
    // A typed null would make drivers format it by type; a plain null is NULL.
    return QVariant();
  }
  switch (valor.typeId()) {
    case QMetaType::QDate:
      return TextoData(valor.toDate());
    case QMetaType::QDateTime:
      return TextoDataHora(valor.toDateTime());
    case QMetaType::Bool:
      // Booleans go as the text 1 or 0, the same way Literal writes them.
      return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QString:
      // Texts are checked for control characters and raise before anything is bound; a text that
      // passes goes unchanged.
      ChecarTexto(*static_cast<const QString *>(valor.constData()), QString());
      return valor;
    default:
      // Numbers and all other types pass as they are.
      return valor;
  }
}

// Drivers may give a date as a QDate, a QDateTime or text; each ends as a QDate, and null gives
// the null date.
QDate TnDialetoSQL::DataDoBanco(const QVariant &valor) {
  if (valor.isNull()) return {};
  switch (valor.typeId()) {
    case QMetaType::QDate:
      return valor.toDate();
    case QMetaType::QDateTime:
      return valor.toDateTime().date();
    default:
      return DataDoTexto(valor.toString());
  }
}

QDate TnDialetoSQL::DataDoTexto(const QString &texto) {
  // Read by hand: this runs for every date of every result on SQLite.
  if (texto.size() < 10 || texto[4] != u'-' || texto[7] != u'-') return {};
  int partes[3] = {0, 0, 0};
  const int inicio[3] = {0, 5, 8};
  const int largura[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int i = inicio[p]; i < inicio[p] + largura[p]; ++i) {
      const int d = texto[i].digitValue();
      if (d < 0) return {};
      partes[p] = partes[p] * 10 + d;
    }
  }
  // After the day, only a space or a T may follow. A date with a time is therefore accepted, and
  // any other trailing text is not.
  if (texto.size() > 10 && texto[10] != u' ' && texto[10] != u'T') return {};
  // Impossible values, such as month 13, give an invalid QDate.
  return QDate(partes[0], partes[1], partes[2]);
}

QDateTime TnDialetoSQL::DataHoraDoTexto(const QString &texto) {
  QString t = texto.trimmed();
  // A bare date is taken as midnight.
  if (t.size() == 10) return QDateTime(DataDoTexto(t), QTime(0, 0));
  t.replace(u'T', u' ');
  // Each format is tried on the text cut to the format's own length, so the first format drops
  // digits past the milliseconds and any zone suffix: '…:07.123456' reads as '…:07.123'. A text
  // shorter than a format fails it, and the next, shorter format is tried.
  for (const auto *formato : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
    const QDateTime dt = QDateTime::fromString(t.left(static_cast<int>(qstrlen(formato))), QLatin1String(formato));
    if (dt.isValid()) return dt;
  }
  return {};
}

namespace {

// A table's name for the user: its description with the name, or the name.
QString NomeTabela(const QString &tabela) {
  // Names are upper-cased before the schema lookup. A table not in the schema, or with no
  // description, shows just its name.
  const QString nome = tabela.trimmed().toUpper();
  if (const TnTabelaDef *def = TnSchema::Tabela(nome); def && !def->Descricao.isEmpty())
    return QStringLiteral("%1 (%2)").arg(def->Descricao, nome);
  return nome;
}

QString Capturado(const QString &texto, const QString &padrao) {
  const QRegularExpression expressao(padrao, QRegularExpression::CaseInsensitiveOption);
  // Gives the first group of the first case-insensitive match, or the empty text when nothing
  // matches.
  return expressao.match(texto).captured(1);
}

struct TnTraducao {
  TnTipoErroBanco Tipo = TnTipoErroBanco::Outro;
  QString Mensagem;
  // A code of no row whose key the server named.
  const TnTabelaDef *Tabela = nullptr;
  const TnChaveEstrangeiraDef *Chave = nullptr;
};

// The declared foreign key of this name (names are global), with its table.
std::pair<const TnTabelaDef *, const TnChaveEstrangeiraDef *> ChavePorNome(const QString &nome) {
  // An empty name, as when the server named no key, finds nothing; otherwise every table's keys
  // are searched.
  if (nome.isEmpty()) return {};
  for (const TnTabelaDef &tabela : TnSchema::Tabelas())
    for (const TnChaveEstrangeiraDef &fk : tabela.ChavesEstrangeiras)
      if (fk.Nome.compare(nome, Qt::CaseInsensitive) == 0) return {&tabela, &fk};
  return {};
}

QString OndeNaTabela(const QString &tabela, const QStringList &colunas) {
  // For example, columns cliente and loja of table PEDIDO give 'CLIENTE, LOJA de ' followed by
  // PEDIDO's name from NomeTabela.
  return QStringLiteral("%1 de %2").arg(colunas.join(QStringLiteral(", ")).toUpper(), NomeTabela(tabela));
}

TnTraducao Traduzir(const QSqlError &erro) {
  // The server's own text is preferred; the driver's text stands in when the server gave none.
  QString texto = erro.databaseText().trimmed();
  if (texto.isEmpty()) texto = erro.text().trimmed();
  const QString codigo = erro.nativeErrorCode().trimmed();
  TnTraducao t;

  // Length checks are named TAM_<TABLE>__<COLUMN>__<size> by the conversion.
  static const QRegularExpression tamanho(QStringLiteral("TAM_([A-Z0-9_]+?)__([A-Z0-9_]+?)__([0-9]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  // Tested first, so a named length check takes precedence over the generic size message. For
  // example, TAM_NOTA_ITEM__DESCR__80 yields table NOTA_ITEM, column DESCR and size 80: the lazy
  // groups stop at the first double underscore that lets the rest match.
  if (const auto achado = tamanho.match(texto); achado.hasMatch()) {
    t.Tipo = TnTipoErroBanco::Tamanho;
    t.Mensagem = QStringLiteral("O valor informado para %1 (%2) excede o tamanho máximo de %3 caracteres.")
                     .arg(achado.captured(2).toUpper(), achado.captured(1).toUpper(), achado.captured(3));
    return t;
  }
  // A length error without a named check has no column to name.
  if (codigo == QLatin1String("22001") || texto.contains(QLatin1String("value too long"))) {
    t.Tipo = TnTipoErroBanco::Tamanho;
    t.Mensagem = QStringLiteral("Um texto informado excede o tamanho máximo da sua coluna.");
    return t;
  }

  // PostgreSQL: "… unique constraint "x"" with "Key (a, b)=(1, 2) already
  // exists."; SQLite: "UNIQUE constraint failed: T.A, T.B".
  if (codigo == QLatin1String("23505") || texto.contains(QLatin1String("UNIQUE constraint failed")) ||
      texto.contains(QLatin1String("PRIMARY KEY constraint failed"))) {
    // Each branch recognizes PostgreSQL by its error code and SQLite by the wording of its
    // message; the first branch that matches decides the type.
    t.Tipo = TnTipoErroBanco::Unico;
    QString tabela;
    // PostgreSQL's detail gives the columns and values. When it does not match, the text is read
    // as SQLite's table.column list after the first colon.
    QString colunas = Capturado(texto, QStringLiteral("Key \\(([^)]*)\\)="));
    const QString valores = Capturado(texto, QStringLiteral("Key \\([^)]*\\)=\\((.*)\\) already exists"));
    if (colunas.isEmpty()) {
      static const QRegularExpression coluna(QStringLiteral("([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)"));
      QStringList nomes;
      const QString lista = texto.mid(texto.indexOf(u':') + 1);
      for (auto it = coluna.globalMatch(lista); it.hasNext();) {
        const auto m = it.next();
        // The table is taken from every pair, so the last pair's table wins.
        tabela = m.captured(1);
        nomes << m.captured(2).toUpper();
      }
      colunas = nomes.join(QStringLiteral(", "));
    } else {
      const QString restricao = Capturado(texto, QStringLiteral("constraint \"([^\"]+)\""));
      // Only a primary key's constraint name tells the table, by removing the _pkey suffix. Other
      // constraint names leave the table unknown, and the message then says 'nesta tabela'.
      if (restricao.endsWith(QLatin1String("_pkey"), Qt::CaseInsensitive)) tabela = restricao.chopped(5);
      colunas = colunas.toUpper();
    }
    const QString onde = tabela.isEmpty() ? QStringLiteral("nesta tabela") : QStringLiteral("em ") + NomeTabela(tabela);
    // Picks one of three messages by what was found: no columns, columns with their values, or
    // columns alone.
    if (colunas.isEmpty())
      t.Mensagem = QStringLiteral("Já existe um registro %1 com a mesma chave.").arg(onde);
    else if (!valores.isEmpty())
      t.Mensagem = QStringLiteral("Já existe um registro %1 com %2 = %3.").arg(onde, colunas, valores);
    else
      t.Mensagem = QStringLiteral("Já existe um registro %1 com o mesmo %2.").arg(onde, colunas);
    return t;
  }

  // PostgreSQL names both tables; SQLite names none.
  if (codigo == QLatin1String("23503") || texto.contains(QLatin1String("FOREIGN KEY constraint failed"))) {
    t.Tipo = TnTipoErroBanco::ChaveEstrangeira;
    // Each pattern matches PostgreSQL wording and is empty on SQLite, which then reaches the
    // generic message.
    const QString usadaEm = Capturado(texto, QStringLiteral("still referenced from table \"([^\"]+)\""));
    const QString ausenteEm = Capturado(texto, QStringLiteral("is not present in table \"([^\"]+)\""));
    const QString filha = Capturado(texto, QStringLiteral("insert or update on table \"([^\"]+)\""));
    const QString colunas = Capturado(texto, QStringLiteral("Key \\(([^)]*)\\)=")).toUpper();
    // PostgreSQL names the key: its declaration tells the columns.
    const auto [tabela, chave] =
        ChavePorNome(Capturado(texto, QStringLiteral("violates foreign key constraint \"([^\"]+)\"")));
    // Referenced from another table: the row being deleted or changed is still in use.
    if (!usadaEm.isEmpty()) {
      t.Mensagem = QStringLiteral("Este registro está em uso em %1.").arg(NomeTabela(usadaEm));
    } else if (tabela && chave && !filha.isEmpty()) {
      // Only when the server's constraint name is in the schema and the child table is named are
      // the key's declared columns and referenced table kept, so Erro can attach them.
      t.Tabela = tabela;
      t.Chave = chave;
      t.Mensagem = TnDialetoSQL::MensagemCodigoAusente(
          OndeNaTabela(tabela->Nome, chave->Colunas),
          Capturado(texto, QStringLiteral("Key \\([^)]*\\)=\\((.*)\\) is not present")), chave->TabelaReferida);
    } else if (!ausenteEm.isEmpty())
      t.Mensagem = QStringLiteral("O código informado em %1%2 não existe em %3.")
                       .arg(NomeTabela(filha), colunas.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(colunas),
                            NomeTabela(ausenteEm));
    else {
      // SQLite's error names no key, so the message covers both a missing code and a row in use.
      t.Mensagem = QStringLiteral("O registro se refere a um código que não existe, ou está em uso em outro cadastro.");
    }
    return t;
  }

  // PostgreSQL: "null value in column "c" of relation "t" violates …";
  // SQLite: "NOT NULL constraint failed: T.C".
  if (codigo == QLatin1String("23502") || texto.contains(QLatin1String("NOT NULL constraint failed"))) {
    t.Tipo = TnTipoErroBanco::NaoNulo;
    // PostgreSQL's wording is tried first; when it names no column, SQLite's table.column form is
    // read.
    QString coluna = Capturado(texto, QStringLiteral("null value in column \"([^\"]+)\""));
    QString tabela = Capturado(texto, QStringLiteral("of relation \"([^\"]+)\""));
    if (coluna.isEmpty()) {
      tabela = Capturado(texto, QStringLiteral("NOT NULL constraint failed: ([A-Za-z0-9_]+)\\."));
      coluna = Capturado(texto, QStringLiteral("NOT NULL constraint failed: [A-Za-z0-9_]+\\.([A-Za-z0-9_]+)"));
    }
    // When neither wording matches, coluna stays empty and the message names no field.
    t.Mensagem = tabela.isEmpty()
                     ? QStringLiteral("O campo %1 deve ser informado.").arg(coluna.toUpper())
                     : QStringLiteral("O campo %1 de %2 deve ser informado.").arg(coluna.toUpper(), NomeTabela(tabela));
    return t;
  }

  // These server codes and SQLite's lock messages are all reported as data in use by another user,
  // to be retried.
  if (codigo == QLatin1String("55P03") || codigo == QLatin1String("40P01") || codigo == QLatin1String("40001") ||
      texto.contains(QLatin1String("database is locked")) ||
      texto.contains(QLatin1String("database table is locked"))) {
    t.Tipo = TnTipoErroBanco::Ocupado;
    t.Mensagem = QStringLiteral("Os dados estão em uso por outro usuário. Aguarde um instante e tente novamente.");
    return t;
  }

  // Anything else keeps the server's text as the detail.
  t.Mensagem = QStringLiteral("O banco de dados recusou a operação.\nDetalhe: ") + texto;
  return t;
}

}  // namespace

// texto is worked out the same way as in Traduzir and kept as the error's detail beside the
// translated message.
EDatabaseError TnDialetoSQL::Erro(const QSqlError &erro, const QString &sql) {
  QString texto = erro.databaseText().trimmed();
  if (texto.isEmpty()) texto = erro.text().trimmed();
  const TnTraducao t = Traduzir(erro);
  EDatabaseError resultado(t.Mensagem, sql, t.Tipo, texto);
  // Foreign key facts are attached only when the translation found them in the schema.
  if (t.Tabela && t.Chave) resultado.SetChaveEstrangeira(t.Tabela->Nome, t.Chave->Colunas, t.Chave->TabelaReferida);
  return resultado;
}

// Builds the message from the schema key, without a value, while keeping the original error's
// statement and detail.
EDatabaseError TnDialetoSQL::ErroCodigoAusente(const EDatabaseError &erro, const QString &tabela,
                                               const TnChaveEstrangeiraDef &fk) {
  QStringList colunas;
  for (const QString &coluna : fk.Colunas) colunas << coluna.toUpper();
  EDatabaseError resultado(MensagemCodigoAusente(OndeNaTabela(tabela, colunas), QString(), fk.TabelaReferida),
                           erro.statement(), TnTipoErroBanco::ChaveEstrangeira, erro.detalhe());
  // The table and referenced table are upper-cased, like the columns.
  resultado.SetChaveEstrangeira(tabela.toUpper(), colunas, fk.TabelaReferida.toUpper());
  return resultado;
}

// With a value, the code itself is named, as in 'O código 42 informado em …'; an empty value
// leaves it out.
QString TnDialetoSQL::MensagemCodigoAusente(const QString &onde, const QString &valor, const QString &tabelaReferida) {
  return valor.isEmpty() ? QStringLiteral("O código informado em %1 não existe em %2.").arg(onde, NomeTabela(tabelaReferida))
                         : QStringLiteral("O código %1 informado em %2 não existe em %3.")
                               .arg(valor, onde, NomeTabela(tabelaReferida));
}

QString TnDialetoSQL::MensagemErro(const QSqlError &erro) { return Traduzir(erro).Mensagem; }

// Counts code points, not UTF-16 units: each surrogate pair counts once by subtracting its low
// half, so 'a' followed by one emoji (3 units) counts 2.
qsizetype TnDialetoSQL::TamanhoTexto(const QString &texto) {
  qsizetype n = texto.size();
  for (const QChar c : texto)
    if (c.isLowSurrogate()) --n;
  return n;
}

// Gives the code of the first character below 0x20 other than tab, carriage return and line feed,
// or -1 when there is none: 'a' followed by character 1 gives 1.
int TnDialetoSQL::CaractereProibido(const QString &texto) {
  for (const QChar c : texto)
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') return c.unicode();
  return -1;
}

void TnDialetoSQL::ChecarTexto(const QString &texto, const QString &rotulo) {
  const int c = CaractereProibido(texto);
  if (c < 0) return;
  // rotulo names the field in the message; when it is empty, a generic 'o campo' is used.
  throw Exception(QStringLiteral("O texto informado para %1 contém um caractere de controle não permitido (código %2).")
                      .arg(rotulo.isEmpty() ? QStringLiteral("o campo") : rotulo)
                      .arg(c));
}

namespace {

// Control characters raise first; then each single quote is doubled and the whole text is quoted,
// so d'agua becomes 'd''agua'.
QString Texto(const QString &s) {
  TnDialetoSQL::ChecarTexto(s, QString());
  QString t = s;
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}

}  // namespace

QString TnDialetoSQL::Literal(const QVariant &valor) {
  // Null and invalid values write the SQL keyword null.
  if (valor.isNull() || !valor.isValid()) return QStringLiteral("null");
  switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      // All integer types are written through toLongLong.
      return QString::number(valor.toLongLong());
    case QMetaType::QDate:
      return u'\'' + TextoData(valor.toDate()) + u'\'';
    case QMetaType::QDateTime:
      return u'\'' + TextoDataHora(valor.toDateTime()) + u'\'';
    case QMetaType::Bool:
      // Booleans are written as a quoted 1 or 0, the same values ValorParaBanco binds.
      return valor.toBool() ? QStringLiteral("'1'") : QStringLiteral("'0'");
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = valor.toDouble();
      // Infinite values, NaN, and values near or past qlonglong's limit raise; this also keeps the
      // whole-number cast below within range.
      if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) throw Exception(QStringLiteral("Valor numérico inválido."));
      // Whole values are written as integers, e.g. 3.0 as 3.
      if (d == std::trunc(d)) return QString::number(static_cast<qlonglong>(d));
      // Up to 8 decimals, as many as 18 digits leave beside the whole part.
      const int inteiros = std::fabs(d) < 1 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(d)))) + 1;
      const QString texto = TnDecimal::DoDouble(d, std::clamp(17 - inteiros, 0, 8)).Texto();
      // Only when there is a dot are trailing zeros removed, along with a dot left bare, so
      // 1234.50000000 becomes 1234.5.
      return texto.contains(u'.') ? QString(texto).remove(QRegularExpression(QStringLiteral("\\.?0+$"))) : texto;
    }
    default:
      // Every other type, texts included, is written as a quoted string.
      return Texto(valor.toString());
  }
}

int TnDialetoSQL::LinhasPorInstrucao(TnTipoServidor servidor) {
  // PostgreSQL gets 100 rows per statement, SQLite 1.
  return servidor == TnTipoServidor::PostgreSQL ? 100 : 1;
}
