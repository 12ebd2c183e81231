"""What every asset set shares: the project's folders and the description of a job."""

from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Sequence

ART = Path(__file__).resolve().parents[1]
ROOT = ART.parent
DATA = ROOT / "data"
BUILD = ROOT / "build" / "art"


@dataclass(frozen=True)
class Job:
    """Calling `make` writes `outputs`. It is called again when an input, or the text of `recipe`, has changed.

    A job that reads another's output runs after it. The outputs' folders exist by the time it runs.
    """

    name: str
    inputs: Sequence[Path]
    outputs: Sequence[Path]
    make: Callable[[], None]
    recipe: str = ""

    @property
    def is_preview(self):
        """A preview is for us to look at: it writes only into the build folder."""
        return all(path.is_relative_to(BUILD) for path in self.outputs)
