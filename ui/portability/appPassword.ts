// The app password as the export and import dialogs ask for it. The typed text goes to the
// host as it is.
import { verifyPassword } from "../store/host";
import { isEmptyEntry } from "../protection/passwordRules";

// Null when the typed text is the app password; otherwise the message for the field.
export async function appPasswordProblem(typed: string, hash: string, emptyMessage: string): Promise<string | null> {
  if (isEmptyEntry(typed)) return emptyMessage;
  try {
    return (await verifyPassword(typed, hash)) ? null : "Incorrect password";
  } catch {
    return "Password verification failed";
  }
}
