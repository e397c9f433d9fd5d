/*
 * Implements effect. It parses NAME AMOUNT IN OUT with an optional --seed, looks up the name,
 * loads IN, applies the effect by its kind and saves OUT with IN's metadata. Plain effects ignore
 * AMOUNT, and colour balance reads it as three comma-separated integers. Other operations take one
 * integer and run in an EffectWorkspace seeded from --seed when given.
 */
#include "cli/EffectCommand.h"

#include "cli/CliImageFiles.h"
#include "cli/ImageCommands.h"
#include "effects/EffectDispatch.h"
#include "effects/EffectWorkspace.h"
#include "effects/PointEffects.h"

namespace {

struct EffectArguments {
    NamedEffect effect;
    QString amount;
    QString in;
    QString out;
    std::optional<std::uint64_t> seed;
};

std::optional<EffectArguments> parseArguments(const QStringList& args)
{
    // --seed must be the fifth of exactly six arguments. Any other extra argument fails.
    const bool withSeed = args.size() == 6 && args[4] == QLatin1String("--seed");
    if (args.size() != 4 && !withSeed)
        return std::nullopt;
    const auto effect = findEffect(args[0]);
    if (!effect)
        return std::nullopt;
    EffectArguments parsed{*effect, args[1], args[2], args[3], std::nullopt};
    if (withSeed) {
        bool ok = false;
        // A seed that is not a number leaves ok false and fails the parse.
        parsed.seed = args[5].toULongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return parsed;
}

// Applies the effect as its menu command does; false when the amount is not a number.
bool applyEffect(const EffectArguments& a, QImage& raster)
{
    bool ok = true;
    switch (a.effect.kind) {
    case NamedEffect::Kind::Plain:
        ApplyPlainEffect(a.effect.plain, raster);
        return true;
    case NamedEffect::Kind::ColorBalance: {
        // "10,-5,0" calls ChangeRGB with 10, -5 and 0. "10,5" has two parts and fails.
        const QStringList parts = a.amount.split(',');
        if (parts.size() != 3)
            return false;
        int rgb[3] = {};
        for (int i = 0; i < 3 && ok; ++i)
            rgb[i] = parts[i].toInt(&ok);
        if (ok)
            ChangeRGB(raster, rgb[0], rgb[1], rgb[2]);
        return ok;
    }
    case NamedEffect::Kind::Operation: {
        const int amount = a.amount.toInt(&ok);
        if (!ok)
            return false;
        EffectWorkspace workspace;
        workspace.setFixedSeed(a.seed);
        ApplyOperation(a.effect.operation, raster, amount, workspace);
        return true;
    }
    }
    // Reached only if kind holds a value outside the listed enumerators.
    return false;
}

} // namespace

int runEffect(const QStringList& args, QTextStream&, QTextStream& err)
{
    const auto parsed = parseArguments(args);
    QImage raster;
    // The image loads before AMOUNT is checked, so an unreadable IN exits 1 even when AMOUNT is
    // also bad. A failed parse skips loading and falls through to the usage message.
    if (parsed && !loadImageForCli(parsed->in, raster, err)) {
        return 1;
    }
    if (!parsed || !applyEffect(*parsed, raster)) {
        err << "usage: vistrel-cli effect NAME AMOUNT IN OUT [--seed S] (color takes AMOUNT as R,G,B)\n";
        return 2;
    }
    if (!saveImageForCli(raster, parsed->out, kStartJpgQuality, ImageMetadata::readFrom(parsed->in), err)) {
        return 1;
    }
    return 0;
}
