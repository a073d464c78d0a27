/*
 * The first poll settles the load with a bundle or a caught exception's text; later polls return
 * at once.
 */
#include "assets/bundle/AsyncBundleLoad.h"

#include <exception>

namespace bingo {

void AsyncBundleLoad::Poll() {
    if (done_) return;
    done_ = true;
    try {
        bundle_ = BundleFile::Open(path_);
    } catch (const std::exception& error) {
        error_ = error.what();
    }
}

}  // namespace bingo
