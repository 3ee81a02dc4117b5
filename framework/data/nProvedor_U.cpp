/*
 * Builds and runs the SQL of a dataset's provider. SetCommandText scans the select once for its
 * first outer FROM to find the table written and its alias, and MontarSelect scans it again to put
 * the session selection and the extra condition into the WHERE, before GROUP, ORDER, LIMIT or
 * HAVING. Inserir, Atualizar and Excluir build statements from checked identifiers with numbered
 * :Vn placeholders; one counter is shared by Onde and Conferir so no placeholder name repeats.
 * When a write is refused for a foreign key the server did not name, ExplicarCodigoAusente looks
 * the codes up to tell which key refused it.
 */
#include "nProvedor_U.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

#include "nDMConexao_U.h"
#include "nDialetoSQL_U.h"
#include "nException_U.h"
#include "nSchema_U.h"

namespace {

// Accepts only an ASCII letter or underscore followed by letters, digits or underscores, so a name
// formatted into SQL can carry no quote, blank or dot: "T_ITEM" passes, while "dbo.T" and "A B" do
// not.
bool EhIdentificador(const QString &nome) {
  static const QRegularExpression padrao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return padrao.match(nome).hasMatch();
}

// Every table and column name goes through here before it is formatted into a statement, since
// names cannot be bound as values.
void ChecarIdentificador(const QString &nome) {
  if (!EhIdentificador(nome)) throw Exception(QStringLiteral("Nome inválido para uma coluna ou tabela: \"%1\".").arg(nome));
}

// A keyword of the statement's outer level (outside quotes, comments and
// parentheses): where it starts.
struct TnPalavra {
  QString Texto;  // lower case
  // Index of the word's first character in the scanned SQL, so callers can cut the original text,
  // in its own case, at that point.
  qsizetype Posicao;
};

// Walks the SQL once, keeping the depth of parentheses, and returns each word met at depth zero
// with where it starts. Quoted text, line comments and block comments are skipped whole. A word
// may hold letters, digits, '_', '.' and '$', so "s.TABELA" is one word. Example: "select a from
// (select b from t) x where c" gives select, a, from, x, where, c.
QList<TnPalavra> PalavrasDeNivelZero(const QString &sql) {
  QList<TnPalavra> palavras;
  int nivel = 0;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      const QChar aspa = c;
      ++i;
      while (i < n) {
        if (sql[i] == aspa) {
          // A doubled quote is a quote inside the text, so both are stepped over and the scan
          // stays in the string.
          if (i + 1 < n && sql[i + 1] == aspa) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      // Steps past the closing quote; when the text ends inside the quotes, i goes past n and the
      // loop still ends.
      ++i;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      // A block comment with no closing mark runs to the end of the text.
      const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = fim < 0 ? n : fim + 2;
    } else if (c == u'(') {
      ++nivel;
      ++i;
    } else if (c == u')') {
      --nivel;
      ++i;
    } else if (c.isLetter() || c == u'_') {
      const qsizetype inicio = i;
      while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'.' || sql[i] == u'$')) ++i;
      // Words inside parentheses are passed over but not kept, so a subquery's FROM or WHERE never
      // counts as the outer one.
      if (nivel == 0) palavras.append(TnPalavra{sql.mid(inicio, i - inicio).toLower(), inicio});
    } else {
      ++i;
    }
  }
  return palavras;
}

// Words that can follow a table name without being its alias, so that in "from T where" the word
// "where" is not taken for T's alias.
bool EhPalavraReservada(const QString &palavra) {
  static const QStringList reservadas = {
      QStringLiteral("where"), QStringLiteral("order"),   QStringLiteral("group"), QStringLiteral("having"),
      QStringLiteral("limit"), QStringLiteral("inner"),   QStringLiteral("left"),  QStringLiteral("right"),
      QStringLiteral("full"),  QStringLiteral("cross"),   QStringLiteral("join"),  QStringLiteral("on"),
      QStringLiteral("union"), QStringLiteral("natural"), QStringLiteral("as"),    QStringLiteral("offset")};
  return reservadas.contains(palavra);
}

// Builds "A = :V1 and B = :V2", appending each value to parametros and advancing numero. A null
// value becomes "is null" and binds nothing. Example: chave {A,B}, valores {7,null} and numero 0
// give "A = :V1 and B is null", parametros {7} and numero 1.
QString Onde(const QStringList &chave, const QVariantList &valores, QVariantList &parametros, int &numero) {
  QStringList condicoes;
  for (int i = 0; i < chave.size(); ++i) {
    ChecarIdentificador(chave.at(i));
    if (valores.at(i).isNull()) {
      condicoes.append(chave.at(i) + QStringLiteral(" is null"));
    } else {
      condicoes.append(QStringLiteral("%1 = :V%2").arg(chave.at(i)).arg(++numero));
      parametros.append(valores.at(i));
    }
  }
  return condicoes.join(QStringLiteral(" and "));
}

// The old values a write must still find: nulls as nulls, date-times within
// their second (an engine may keep a fraction the dataset does not).
QString Conferir(const QStringList &colunas, const QVariantList &valores, QVariantList &parametros, int &numero) {
  QStringList condicoes;
  for (int i = 0; i < colunas.size(); ++i) {
    ChecarIdentificador(colunas.at(i));
    const QVariant &valor = valores.at(i);
    if (valor.isNull()) {
      condicoes.append(colunas.at(i) + QStringLiteral(" is null"));
    } else if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
      // Floating-point columns add no condition, so a change made by another user to such a column
      // alone goes unnoticed.
      continue;
    } else if (valor.typeId() == QMetaType::QDateTime) {
      QDateTime inicio = valor.toDateTime();
      // Drops the milliseconds so the range covers the whole second: a value read as 10:15:30.250
      // matches anything stored from 10:15:30 up to, but not including, 10:15:31.
      inicio.setTime(QTime(inicio.time().hour(), inicio.time().minute(), inicio.time().second()));
      // Two placeholders, numero+1 and numero+2, then numero moves on by two, in step with the two
      // values appended next.
      condicoes.append(QStringLiteral("%1 >= :V%2 and %1 < :V%3").arg(colunas.at(i)).arg(numero + 1).arg(numero + 2));
      numero += 2;
      parametros << inicio << inicio.addSecs(1);
    } else {
      condicoes.append(QStringLiteral("%1 = :V%2").arg(colunas.at(i)).arg(++numero));
      parametros.append(valor);
    }
  }
  // Begins with " and " so the caller appends it straight to the key condition; with nothing to
  // check it adds nothing.
  return condicoes.isEmpty() ? QString() : QStringLiteral(" and ") + condicoes.join(QStringLiteral(" and "));
}

// Raised by Atualizar and Excluir when no row matched the old key and values.
const QString kAlterado =
    QStringLiteral("O registro foi alterado ou excluído por outro usuário. Atualize os dados e tente novamente.");

}  // namespace

// The table is the word after the first outer FROM, without any schema prefix ("s.CLIENTE" gives
// "CLIENTE"). The alias is the next word when it is not reserved and only blanks or AS stand
// between. Example: "Select t_t.A from TABELA t_t ORDER BY A" gives TABELA and t_t, while "from
// TABELA where …" gives no alias.
void TnProvedor::SetCommandText(const QString &sql) {
  FSQL = sql;
  // Cleared first so a text with no FROM keeps nothing from the previous one.
  FTabelaDoSQL.clear();
  FAlias.clear();
  const QList<TnPalavra> palavras = PalavrasDeNivelZero(sql);
  for (qsizetype i = 0; i < palavras.size(); ++i) {
    if (palavras[i].Texto != QLatin1String("from") || i + 1 >= palavras.size()) continue;
    // Cut from the original text, not from the lower-cased word, so the table keeps its case as
    // written.
    QString tabela = sql.mid(palavras[i + 1].Posicao, palavras[i + 1].Texto.size());
    if (const qsizetype ponto = tabela.lastIndexOf(u'.'); ponto >= 0) tabela = tabela.mid(ponto + 1);
    FTabelaDoSQL = tabela;
    qsizetype j = i + 2;
    if (j < palavras.size() && palavras[j].Texto == QLatin1String("as")) ++j;
    if (j < palavras.size() && !EhPalavraReservada(palavras[j].Texto)) {
      // The alias must follow the table directly (only blanks or "as" between).
      const QString entre = sql.mid(palavras[i + 1].Posicao + palavras[i + 1].Texto.size(),
                                    palavras[j].Posicao - palavras[i + 1].Posicao - palavras[i + 1].Texto.size());
      // A comma between them, as in "from A, B", leaves no alias.
      if (entre.trimmed().isEmpty() || entre.trimmed().compare(QLatin1String("as"), Qt::CaseInsensitive) == 0)
        FAlias = sql.mid(palavras[j].Posicao, palavras[j].Texto.size());
    }
    break;
  }
}

// Splits "A; b ;" into {A, B}: upper case, with empty and blank entries dropped. An empty text
// clears the key, so ChavePrimaria falls back to the schema.
void TnProvedor::SetChavePrimaria(const QString &campos) {
  FChave.clear();
  for (const QString &campo : campos.split(u';', Qt::SkipEmptyParts))
    if (!campo.trimmed().isEmpty()) FChave.append(campo.trimmed().toUpper());
}

QStringList TnProvedor::ChavePrimaria() const {
  // An explicit key comes first; otherwise the schema's primary key of the table written, or an
  // empty list when the schema does not know the table.
  if (!FChave.isEmpty()) return FChave;
  if (const TnTabelaDef *tabela = DefinicaoTabela()) return tabela->ChavePrimaria;
  return {};
}

void TnProvedor::SetCondicaoExtra(const QString &condicao, const QVariantList &valores) {
  FCondicaoExtra = condicao.trimmed();
  FValoresExtra = valores;
}

const TnTabelaDef *TnProvedor::DefinicaoTabela() const {
  const QString tabela = Tabela();
  return tabela.isEmpty() ? nullptr : TnSchema::Tabela(tabela);
}

QString TnProvedor::MontarSelect(QVariantList &valores) const {
  // The extra condition's values come first; the selection condition adds nothing to valores here.
  valores = FValoresExtra;
  QStringList condicoes;
  const QString selecao = nDMConexao()->Selecao().Condicao(FVerificaSelecao, Alias());
  if (!selecao.isEmpty()) condicoes.append(selecao);
  if (!FCondicaoExtra.isEmpty()) condicoes.append(u'(' + FCondicaoExtra + u')');
  QString sql = FSQL.trimmed();
  while (sql.endsWith(u';')) sql.chop(1);
  if (condicoes.isEmpty()) return sql;

  // Only words after the first outer FROM count. The first WHERE is where the conditions join; the
  // first GROUP, ORDER, LIMIT or HAVING is the point they must go before.
  const QList<TnPalavra> palavras = PalavrasDeNivelZero(sql);
  qsizetype onde = -1;
  qsizetype corte = sql.size();
  bool depoisDoFrom = false;
  for (const TnPalavra &palavra : palavras) {
    if (palavra.Texto == QLatin1String("from")) depoisDoFrom = true;
    if (!depoisDoFrom) continue;
    if (palavra.Texto == QLatin1String("where") && onde < 0) onde = palavra.Posicao;
    if (palavra.Texto == QLatin1String("group") || palavra.Texto == QLatin1String("order") ||
        palavra.Texto == QLatin1String("limit") || palavra.Texto == QLatin1String("having")) {
      corte = palavra.Posicao;
      break;
    }
  }
  const QString juntas = condicoes.join(QStringLiteral(" and "));
  const QString resto = sql.mid(corte);
  // An existing condition is wrapped in parentheses so an OR in it cannot absorb the new ones:
  // "where a=1 or b=2 order by c" becomes "where (a=1 or b=2) and <new> order by c". The 5 skips
  // the word "where".
  if (onde >= 0 && onde < corte) {
    const QString original = sql.mid(onde + 5, corte - onde - 5).trimmed();
    return sql.left(onde) + QStringLiteral("where (") + original + QStringLiteral(") and ") + juntas +
           (resto.isEmpty() ? QString() : u' ' + resto);
  }
  // With no WHERE before the cut, one is inserted there: "select * from T order by A" becomes
  // "select * from T where <new> order by A".
  return sql.left(corte).trimmed() + QStringLiteral(" where ") + juntas + (resto.isEmpty() ? QString() : u' ' + resto);
}

QSqlQuery TnProvedor::Abrir() const {
  QVariantList valores;
  const QString sql = MontarSelect(valores);
  return nDMConexao()->Executar(sql, valores);
}

// Each value binds to :V1, :V2 and so on in the order of colunas, so valores must match it in
// length and order.
void TnProvedor::Inserir(const QStringList &colunas, const QVariantList &valores) const {
  const QString tabela = Tabela();
  ChecarIdentificador(tabela);
  QStringList marcas;
  for (int i = 0; i < colunas.size(); ++i) {
    ChecarIdentificador(colunas.at(i));
    marcas.append(QStringLiteral(":V%1").arg(i + 1));
  }
  const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
  try {
    nDMConexao()->Executar(sql, valores);
  } catch (const EDatabaseError &e) {
    // May raise instead the refusal told with the key that refused it; if it returns, the original
    // error is raised again unchanged.
    ExplicarCodigoAusente(e, colunas, valores);
    throw;
  }
}

void TnProvedor::ExplicarCodigoAusente(const EDatabaseError &erro, const QStringList &colunas,
                                       const QVariantList &valores, const QStringList &chave,
                                       const QVariantList &valoresChave) const {
  // Returns unless the refusal is a foreign-key one whose key is still unknown (colunas empty).
  if (erro.tipo() != TnTipoErroBanco::ChaveEstrangeira || !erro.colunas().isEmpty()) return;
  const TnTabelaDef *tabela = DefinicaoTabela();
  // Without the table's declaration there are no keys to try.
  if (!tabela) return;
  const TnChaveEstrangeiraDef *recusada = nullptr;
  // Only on the way out of a refusal, and only where the engine lets the
  // transaction go on (the server names its key and never gets here): a
  // look-up that fails leaves the refusal as the server told it.
  try {
    // An empty key means the call came from Inserir, where a column not written is null in the new
    // row.
    const bool inserindo = chave.isEmpty();
    auto indice = [](const QStringList &nomes, const QString &nome) {
      for (qsizetype i = 0; i < nomes.size(); ++i)
        if (nomes.at(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
      return qsizetype(-1);
    };
    for (const TnChaveEstrangeiraDef &fk : tabela->ChavesEstrangeiras) {
      QVariantList codigos;
      bool tocada = false;
      for (const QString &coluna : fk.Colunas) {
        // A key column takes its value from the written columns first, then from the row's key;
        // failing both, it is null on an insert or, on an update, read from the stored row.
        if (const qsizetype i = indice(colunas, coluna); i >= 0) {
          codigos << valores.at(i);
          // Only a key with at least one written column can have caused the refusal.
          tocada = true;
        } else if (const qsizetype j = indice(chave, coluna); j >= 0) {
          codigos << valoresChave.at(j);
        } else if (inserindo) {
          codigos << QVariant();
        } else {
          // Unchanged by the update: as the row holds it.
          QVariantList parametros;
          int numero = 0;
          const QString onde = Onde(chave, valoresChave, parametros, numero);
          ChecarIdentificador(coluna);
          QSqlQuery q = nDMConexao()->Executar(
              QStringLiteral("select %1 from %2 where %3").arg(coluna, tabela->Nome, onde), parametros);
          // When no row is found the value is null, so the key is skipped below.
          codigos << (q.next() ? q.value(0) : QVariant());
        }
      }
      // An update refused by a key it left alone is no concern of that key;
      // a null names no row.
      if (!tocada || std::any_of(codigos.cbegin(), codigos.cend(), [](const QVariant &v) { return v.isNull(); }))
        continue;
      QStringList condicoes;
      for (qsizetype i = 0; i < fk.ColunasReferidas.size(); ++i) {
        ChecarIdentificador(fk.ColunasReferidas.at(i));
        condicoes << QStringLiteral("%1 = :V%2").arg(fk.ColunasReferidas.at(i)).arg(i + 1);
      }
      ChecarIdentificador(fk.TabelaReferida);
      // Looks for the referenced row with the codes bound in the key's column order; the first key
      // with no such row is the one taken as the refusal.
      QSqlQuery q = nDMConexao()->Executar(
          QStringLiteral("select 1 from %1 where %2").arg(fk.TabelaReferida, condicoes.join(QStringLiteral(" and "))),
          codigos);
      if (!q.next()) {
        recusada = &fk;
        break;
      }
    }
  } catch (...) {
    // Any failure of the look-ups, including a database error, is swallowed so that the caller
    // raises the original refusal.
    return;
  }
  // Thrown inside the caller's catch, this error takes the place of the original one, so the
  // caller's rethrow is never reached.
  if (recusada) throw TnDialetoSQL::ErroCodigoAusente(erro, tabela->Nome, *recusada);
}

void TnProvedor::Atualizar(const QStringList &colunas, const QVariantList &valores, const QStringList &chave,
                           const QVariantList &valoresChave, const QStringList &conferir,
                           const QVariantList &originais) const {
  // Nothing changed, so no statement runs and no conflict is checked.
  if (colunas.isEmpty()) return;
  const QString tabela = Tabela();
  ChecarIdentificador(tabela);
  // Without a key the row cannot be named, so this is refused before any SQL runs.
  if (chave.isEmpty()) throw Exception(QStringLiteral("A tabela %1 não tem chave primária para gravar.").arg(tabela));
  QStringList atribuicoes;
  QVariantList parametros;
  int numero = 0;
  for (int i = 0; i < colunas.size(); ++i) {
    ChecarIdentificador(colunas.at(i));
    // The SET placeholders come first; the key and the old values continue from the same counter.
    atribuicoes.append(QStringLiteral("%1 = :V%2").arg(colunas.at(i)).arg(++numero));
    parametros.append(valores.at(i));
  }
  QString onde = Onde(chave, valoresChave, parametros, numero);
  onde += Conferir(conferir, originais, parametros, numero);
  const QString sql =
      QStringLiteral("update %1 set %2 where %3").arg(tabela, atribuicoes.join(QStringLiteral(", ")), onde);
  QSqlQuery query;
  try {
    query = nDMConexao()->Executar(sql, parametros);
  } catch (const EDatabaseError &e) {
    ExplicarCodigoAusente(e, colunas, valores, chave, valoresChave);
    throw;
  }
  // Zero rows means the old key and values matched nothing, because another user changed or
  // deleted the row.
  if (query.numRowsAffected() == 0) throw EDatabaseError(kAlterado, sql, TnTipoErroBanco::Alterado);
}

void TnProvedor::ChecarEmUso(const QStringList &chave, const QVariantList &valoresChave) const {
  // For each declared foreign key of another table that points at this one, looks for a row of
  // that table that holds this row's key.
  for (const auto &[filha, fk] : TnSchema::Referencias(Tabela())) {
    QStringList condicoes;
    QVariantList valores;
    bool nula = false;
    for (int i = 0; i < fk->Colunas.size(); ++i) {
      // Searched in upper case, as SetChavePrimaria stores the key. A referenced column missing
      // from the key, or a null value, skips the reference.
      const qsizetype j = chave.indexOf(fk->ColunasReferidas.at(i).toUpper());
      if (j < 0 || valoresChave.at(j).isNull()) {
        nula = true;
        break;
      }
      condicoes << QStringLiteral("%1 = :V%2").arg(fk->Colunas.at(i)).arg(i + 1);
      valores << valoresChave.at(j);
    }
    if (nula) continue;
    QSqlQuery q = nDMConexao()->Executar(
        QStringLiteral("select 1 from %1 where %2").arg(filha->Nome, condicoes.join(QStringLiteral(" and "))), valores);
    // The first row found refuses the deletion, naming the table by its description and name when
    // it has a description.
    if (q.next())
      throw EDatabaseError(
          QStringLiteral("Este registro está em uso em %1 e não pode ser excluído.")
              .arg(filha->Descricao.isEmpty() ? filha->Nome : QStringLiteral("%1 (%2)").arg(filha->Descricao, filha->Nome)),
          QString(), TnTipoErroBanco::ChaveEstrangeira);
  }
}

void TnProvedor::Excluir(const QStringList &chave, const QVariantList &valoresChave, const QStringList &conferir,
                         const QVariantList &originais) const {
  const QString tabela = Tabela();
  ChecarIdentificador(tabela);
  if (chave.isEmpty()) throw Exception(QStringLiteral("A tabela %1 não tem chave primária para excluir.").arg(tabela));
  // Checked before the delete so the user is told which table still uses the row.
  ChecarEmUso(chave, valoresChave);
  QVariantList parametros;
  int numero = 0;
  QString onde = Onde(chave, valoresChave, parametros, numero);
  onde += Conferir(conferir, originais, parametros, numero);
  const QString sql = QStringLiteral("delete from %1 where %2").arg(tabela, onde);
  QSqlQuery query = nDMConexao()->Executar(sql, parametros);
  // As in Atualizar, when no row is deleted the row read is gone or has changed.
  if (query.numRowsAffected() == 0) throw EDatabaseError(kAlterado, sql, TnTipoErroBanco::Alterado);
}
