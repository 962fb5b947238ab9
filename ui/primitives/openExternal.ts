import { openWithSystem } from "../store/shell";
import { toast } from "./toasts";

// Opens an absolute address with the system's default handler; the caller reports failure.
export async function openExternal(url: string): Promise<void> {
  await openWithSystem(url);
}

// Official pages of the maker: a failure is reported with one shared toast.
export async function openOfficialPage(url: string): Promise<void> {
  try {
    await openExternal(url);
  } catch {
    toast.error("Failed to open the requested page");
  }
}
