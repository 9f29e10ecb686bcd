// One way to run a loader and read its outcome.
#include "core/loading/load_dictionary.h"

#include "core/loading/local_loader_thread.h"
#include "core/os/hand_off_queue.h"

void LoadObserver::Wait(TLoaderThread& loader)
{
    // A quiet run leaves OnProgress unbound, so there is nothing to deliver between frames and the
    // plain wait is enough.
    if (!FWatchesProgress) return loader.WaitFor();
    loader.WaitFor({TLoaderThread::FramePeriod, [&loader] { loader.DeliverProgress(); }});
}

LoadResult RunLoader(TLoaderThread& loader, LoadObserver& observer)
{
    LoadResult result;
    if (observer.WatchesProgress())
        loader.OnProgress = [&](std::int32_t total, std::int32_t position) { observer.Progress(total, position); };
    loader.OnMessage = [&](const std::string& msg) {
        result.messages.push_back(msg);
        observer.Message(msg);
    };
    loader.OnFinish = [&] { observer.Finished(); };
    observer.Started(loader);
    // The handlers are bound and the observer is told first, because the worker may send its first
    // event as soon as it runs.
    loader.Resume();
    observer.Wait(loader);
    // Read only after the wait, because DoFinish can still turn a success into a failure at the
    // very end.
    result.succeeded = loader.Succeeded();
    return result;
}

LoadResult LoadDictionary(const std::string& path, RecordStore& store, LoadObserver& observer)
{
    TLocalLoaderThread loader(path, store, observer.MainThread());
    return RunLoader(loader, observer);
}

LoadResult LoadDictionary(const std::string& path, RecordStore& store)
{
    HandOffQueue mainThread;
    LoadObserver quiet(mainThread, false);
    return LoadDictionary(path, store, quiet);
}
