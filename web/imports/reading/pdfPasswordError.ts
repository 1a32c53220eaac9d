// A PDF that would not open for want of the right password.

/** `wrong`: a password was given and refused; otherwise one is needed. */
export class PdfPasswordError extends Error {
  readonly wrong: boolean;

  constructor(wrong: boolean) {
    super(wrong ? "That password didn't open the PDF." : "This PDF needs a password.");
    this.name = "PdfPasswordError";
    this.wrong = wrong;
  }
}
