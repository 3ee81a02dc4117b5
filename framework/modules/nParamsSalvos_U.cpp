/*
 * Keeps each process's parameter values in a QSettings INI store, one group per process, database
 * and user. Grupo builds that group path from the process name in upper case, a SHA-1 digest of
 * the connection's database identity and the user code. It reads the current connection on every
 * call, so a connection must exist before any of the methods below are used. Salvar replaces the
 * whole group and syncs. Restaurar syncs first and then reads it back. nParamsSalvos answers the
 * installed object or a default one.
 */
#include "nParamsSalvos_U.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

#include "nDMConexao_U.h"

namespace {

TnParamsSalvos *GParams = nullptr;

// A name as one level of a settings key: the separators of QSettings' key
// paths would otherwise open levels of their own.
QString Chave(QString nome) {
  // Example: a process named "Rel/Mensal" becomes the single level "Rel_Mensal", not two levels.
  nome.replace(u'/', u'_');
  nome.replace(u'\\', u'_');
  return nome;
}

}  // namespace

TnParamsSalvos::TnParamsSalvos()
    : FSettings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morvane"),
                                            QStringLiteral("mVoxParametros"))) {}

TnParamsSalvos::TnParamsSalvos(const QString &arquivoIni)
    : FSettings(std::make_unique<QSettings>(arquivoIni, QSettings::IniFormat)) {}

TnParamsSalvos::~TnParamsSalvos() = default;

QString TnParamsSalvos::IdentidadeBanco(const TnConfigConexao &config) {
  if (config.Tipo == TnTipoServidor::SQLite) {
    const QFileInfo arquivo(config.Arquivo);
    // canonicalFilePath is empty when the file does not exist yet, so the absolute path stands in
    // and a file not yet created still gets an identity.
    const QString canonico = arquivo.canonicalFilePath();
    return QStringLiteral("sqlite:") + (canonico.isEmpty() ? arquivo.absoluteFilePath() : canonico);
  }
  // Only the host is lowered, so "Servidor" and "servidor" match; port and database name go in as
  // given.
  return QStringLiteral("postgresql:%1:%2/%3")
      .arg(config.Host.isEmpty() ? QStringLiteral("localhost") : config.Host.toLower())
      .arg(config.Porta)
      .arg(config.Banco);
}

int TnParamsSalvos::Usuario(std::optional<int> usuario) const {
  // A given user wins, even 0; only an absent one falls back to the connection's user.
  return usuario ? *usuario : nDMConexao()->CodigoUsuario();
}

QString TnParamsSalvos::Grupo(const QString &processo, std::optional<int> usuario) const {
  const QByteArray digesto =
      QCryptographicHash::hash(IdentidadeBanco(nDMConexao()->Config()).toUtf8(), QCryptographicHash::Sha1);
  // The digest is hex-encoded and cut to its first 16 characters, giving a level such as "Banco_"
  // followed by 16 hex digits.
  return QStringLiteral("%1/Banco_%2/Usuario%3")
      .arg(Chave(processo.toUpper()), QString::fromLatin1(digesto.toHex().left(16)))
      .arg(Usuario(usuario));
}

void TnParamsSalvos::Salvar(const QString &processo, const QVariantMap &valores, std::optional<int> usuario) {
  FSettings->beginGroup(Grupo(processo, usuario));
  // An empty key inside the group removes every key of the group, so keys missing from `valores`
  // are gone after saving, and an empty map leaves the group empty.
  FSettings->remove(QString());
  // Keys pass through Chave, so a parameter named with "/" comes back from Restaurar with "_" in
  // its place.
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) FSettings->setValue(Chave(it.key()), it.value());
  FSettings->endGroup();
  FSettings->sync();
}

QVariantMap TnParamsSalvos::Restaurar(const QString &processo, std::optional<int> usuario) const {
  // Syncing first picks up what another QSettings object or program wrote to the same file since
  // this one last read it.
  FSettings->sync();
  QVariantMap valores;
  FSettings->beginGroup(Grupo(processo, usuario));
  // Only the group's direct keys are read; any subgroups are left out.
  for (const QString &chave : FSettings->childKeys()) valores.insert(chave, FSettings->value(chave));
  FSettings->endGroup();
  return valores;
}

bool TnParamsSalvos::TemParams(const QString &processo, std::optional<int> usuario) const {
  return !Restaurar(processo, usuario).isEmpty();
}

void TnParamsSalvos::LimparParamsINI(const QString &processo, std::optional<int> usuario) {
  // Outside beginGroup, removing the group's path drops the group with all its keys.
  FSettings->remove(Grupo(processo, usuario));
  FSettings->sync();
}

QString TnParamsSalvos::Arquivo() const { return FSettings->fileName(); }

TnParamsSalvos *nParamsSalvos() {
  if (GParams) return GParams;
  // Built on first use with the default constructor, and used only while no object is installed;
  // an installed one is never freed here.
  static TnParamsSalvos padrao;
  return &padrao;
}

void nSetParamsSalvos(TnParamsSalvos *params) { GParams = params; }
