// bingo-packer: the build's tool for resource packages.
//   bingo-packer keygen --private FILE --public FILE
//   bingo-packer pack --description FILE --assets DIR [--assets DIR...] --key FILE --out DIR
//                     [--version V] [--no-root] [--stamp FILE]
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/packages/FileStore.h"
#include "tools/packer/ManifestSigner.h"
#include "tools/packer/PackageDescription.h"
#include "tools/packer/Packer.h"

namespace {

using Arguments = std::multimap<std::string, std::string>;

// Words 0 and 1 are the program and the command, so options start at 2. The multimap keeps equal
// names in the order given, which Pack needs for its asset folders.
Arguments ReadArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0) throw std::runtime_error("unexpected argument " + name);
        if (name == "--no-root") {
            arguments.emplace(name, "");
        } else if (i + 1 < argc) {
            // Takes the next word as the value whatever it looks like, and steps past it: in
            // "--out dist --no-root", i moves on to dist and the loop continues at --no-root.
            arguments.emplace(name, argv[++i]);
        } else {
            throw std::runtime_error(name + " needs a value");
        }
    }
    return arguments;
}

// For options that must be there; callers test an optional one with contains first.
std::string One(const Arguments& arguments, const std::string& name) {
    const auto found = arguments.find(name);
    if (found == arguments.end()) throw std::runtime_error("missing " + name);
    return found->second;
}

int KeyGen(const Arguments& arguments) {
    // Both options are looked up before WriteKeyPair runs, so a missing one throws with no file
    // written.
    bingo::tools::ManifestSigner::WriteKeyPair(bingo::tools::ManifestSigner::Generate(),
                                               One(arguments, "--private"), One(arguments, "--public"));
    return 0;
}

int Pack(const Arguments& arguments) {
    auto description = bingo::tools::PackageDescription::Load(One(arguments, "--description"));
    // Replaced before packing, so folder, manifest and stamp all carry the new version. The
    // description must still hold one of its own, as Load has already run.
    if (arguments.contains("--version")) description.version = One(arguments, "--version");
    bingo::tools::Packer::Options options;
    const auto [first, last] = arguments.equal_range("--assets");
    for (auto it = first; it != last; ++it) options.assetFolders.emplace_back(it->second);
    options.serverRoot = One(arguments, "--out");
    options.publishAtRoot = !arguments.contains("--no-root");
    // The key is read before packing, so a bad key ends the run before a bundle is written.
    const auto signer = bingo::tools::ManifestSigner::FromFile(One(arguments, "--key"));
    const auto manifest = bingo::tools::Packer::Pack(description, signer, options);
    if (arguments.contains("--stamp")) {
        // Made only after Pack has returned, so a fresh stamp means a finished pack. For ResPkg
        // version 1 it holds "ResPkg 1" and a newline.
        const std::string stamp = manifest.PackageName() + " " + manifest.Version() + "\n";
        pkg::FileStore::WriteAtomically(One(arguments, "--stamp"),
                                        {reinterpret_cast<const std::uint8_t*>(stamp.data()), stamp.size()});
    }
    std::cout << "packed " << manifest.PackageName() << " version " << manifest.Version() << " ("
              << manifest.Bundles().size() << " bundles) into " << options.serverRoot.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        // Options are read before the command is looked at, so a malformed option exits with 1
        // even under an unknown command. With no arguments the command is empty and the usage text
        // follows, with exit code 2.
        const Arguments arguments = ReadArguments(argc, argv);
        if (command == "keygen") return KeyGen(arguments);
        if (command == "pack") return Pack(arguments);
        std::cerr << "usage: bingo-packer keygen --private FILE --public FILE\n"
                     "       bingo-packer pack --description FILE --assets DIR... --key FILE --out DIR"
                     " [--version V] [--no-root] [--stamp FILE]\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "bingo-packer: " << error.what() << "\n";
        return 1;
    }
}
