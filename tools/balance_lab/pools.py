"""Where careers are played: a pool of local processes, or an existing Dask distributed cluster."""
import concurrent.futures

from balance_lab import careers


def play_locally(plans, jobs, progress):
    """Plays the careers `jobs` at a time, each a game process; returns (run lines, wall seconds) of each,
    in plan order."""
    def play(plan):
        played = careers.run_career(plan, on_run=lambda line: progress.run_finished())
        progress.career_finished()
        return played

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play, plan) for plan in plans]
        try:
            return [future.result() for future in futures]
        except BaseException:
            for future in futures:
                future.cancel()
            raise


def play_on_cluster(plans, address, progress):
    """Hands each career to a worker of the Dask scheduler at `address`; every worker needs the game's
    build and content at the paths in the plans. Returns (run lines, wall seconds) of each, in plan order."""
    import cloudpickle
    import distributed

    # Workers get the career code with each task, so they need no copy of this tool.
    cloudpickle.register_pickle_by_value(careers)
    with distributed.Client(address, timeout=30) as client:
        # pure=False: a career is a process to run each time, not a value to cache.
        futures = client.map(careers.run_career, plans, pure=False)
        for future in distributed.as_completed(futures):
            if future.status == "error":
                future.result()
            progress.career_finished(len(future.result()[0]))
        return client.gather(futures)
